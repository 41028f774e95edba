/*
 * Switches a component on and off and ties its routines to its lifetime. A change is stored in the
 * flag first, then reported to the scene's step bookkeeping, then handed to the object's scene, so
 * later steps read the new state.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace pf {

// The engine may already be gone when a component dies, so it is checked before its routines are
// reached.
Component::~Component() {
  if (Engine::Exists()) Engine::Current().routines().StopOwnedBy(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  using Change = Scene::StepsChange;
  // With frameSteps_ 2 and Start done, switching off reports Prune; before Start it reports None.
  Scene::MarkChanged(frameSteps_ == 0 || !started_ ? Change::None
                     : enabled                     ? Change::Rebuild
                                                   : Change::Prune);
  // On a hidden or destroyed component only the flag changes.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  Scene* s = object_->scene();
  if (enabled)
    s->EnableComponent(*this);
  else
    s->DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A hidden object runs nothing; its routines would be stopped at once anyway.
  if (!object_ || !object_->activeInHierarchy()) {
    LogWarning(std::string("a routine of ") + TypeName() + " was not started: " +
               (object_ ? object_->Path() : std::string("(no object)")) + " is inactive");
    return 0;
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Engine::Exists()) Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Current().routines().StopOwnedBy(this);
}

}  // namespace pf
