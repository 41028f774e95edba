// The lists of components the frame loop steps. A change of the hierarchy
// walks the tree again; a component that merely started is put into the
// lists at its place, found by the depth-first numbering of the objects,
// which is taken again only after objects were added, removed or reordered.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/scene.h"

namespace pf {
Scene::StepPlace Scene::PlaceOf(const Component& c) {
  const GameObject& o = *c.object_;
  const auto& list = o.components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  return {o.order_, static_cast<std::size_t>(it - list.begin())};
}

void Scene::InsertAtPlace(std::vector<Component*>& list, Component* c, StepPlace place) {
  auto at =
      std::upper_bound(list.begin(), list.end(), place,
                       [](const StepPlace& p, Component* other) { return p < PlaceOf(*other); });
  list.insert(at, c);
}

void Scene::NumberTree(GameObject& o, std::uint32_t& next) {
  o.order_ = next++;
  for (auto& child : o.children_) NumberTree(*child, next);
}

// Subtrees without a component that has a per-frame step are not entered.
void Scene::CollectSteps(const GameObject& o, StepComponents& out) {
  if (!o.active_ || o.destroyed_ || o.steppers_ == 0) return;
  for (auto& c : o.components_) {
    const std::uint8_t steps = c->frameSteps_;
    if (steps == 0 || !c->enabled_ || c->destroyed_ || !c->started_) continue;
    if (steps & kFixedUpdateStep) out.fixedUpdate.push_back(c.get());
    if (steps & kUpdateStep) out.update.push_back(c.get());
    if (steps & kLateUpdateStep) out.lateUpdate.push_back(c.get());
  }
  for (auto& child : o.children_) CollectSteps(*child, out);
}

void Scene::CollectStepComponents(StepComponents& out) {
  out.fixedUpdate.clear();
  out.update.clear();
  out.lateUpdate.clear();
  for (auto& r : roots_) CollectSteps(*r, out);
  newSteppers_.clear();  // the walk found them
}

void Scene::StartedStepper(Component& c) {
  c.object_->AdjustSteppers(1);
  newSteppers_.push_back(&c);
}

void Scene::NumberObjects() {
  if (numberedVersion_ == structureVersion_) return;
  std::uint32_t next = 0;
  for (auto& r : roots_) NumberTree(*r, next);
  numberedVersion_ = structureVersion_;
}

void Scene::AddNewSteppers(StepComponents& lists) {
  NumberObjects();
  for (Component* c : newSteppers_) {
    if (!c->isActiveAndEnabled()) continue;  // stopped again since it started
    const StepPlace place = PlaceOf(*c);
    if (c->frameSteps_ & kFixedUpdateStep) InsertAtPlace(lists.fixedUpdate, c, place);
    if (c->frameSteps_ & kUpdateStep) InsertAtPlace(lists.update, c, place);
    if (c->frameSteps_ & kLateUpdateStep) InsertAtPlace(lists.lateUpdate, c, place);
  }
  newSteppers_.clear();
}

}  // namespace pf
