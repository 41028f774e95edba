/*
 * Works out the opacity and the locks that CanvasGroups put on an object, in two steps.
 * GroupHolders lists the holders even when their groups are disabled, so a kept list stays right
 * while groups are switched on and off; GroupStateOf reads the current values from it.
 */
#include "platform/component_registry.h"
#include "platform/ui/canvas.h"

namespace pf {

namespace {

// Folds the object's enabled groups into the state; true when the groups
// above it no longer count.
bool Fold(GroupState& state, const GameObject& object) {
  bool stop = false;
  for (const auto& c : object.components()) {
    const CanvasGroup* g = component_detail::CastTo<CanvasGroup>(c.get());
    if (!g || g->destroyed() || !g->enabled()) continue;
    state.alpha *= g->alpha;
    state.interactable = state.interactable && g->interactable;
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    stop = stop || g->ignoreParentGroups;
  }
  return stop;
}

}  // namespace

std::vector<const GameObject*> GroupHolders(const GameObject& object) {
  std::vector<const GameObject*> holders;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (component_detail::CastTo<CanvasGroup>(c.get())) {
        // One entry per object is enough, as Fold visits all its groups; a second would apply
        // alpha 0.5 twice, giving 0.25.
        holders.push_back(o);
        break;
      }
  return holders;
}

GroupState GroupStateOf(const std::vector<const GameObject*>& holders) {
  GroupState state;
  for (const GameObject* o : holders)
    if (Fold(state, *o)) break;
  return state;
}

PF_REGISTER_COMPONENT(CanvasGroup)

}  // namespace pf
