/*
 * Collect gathers renderers in hierarchy order and empties the cached orders; InDrawingOrder then
 * compares those orders with the renderers' current ones and rebuilds the drawn list on a
 * difference. The pointers are borrowed from the scene's components.
 */
#include "platform/render/draw_list.h"

#include "platform/render/draw_order.h"

namespace pf {
namespace {

// Depth first, as a lookup of the scene's active components goes.
void CollectIn(const GameObject& o, std::vector<Renderer*>& out) {
  // Returning before the child loop leaves out the whole subtree of an inactive object.
  if (!o.activeSelf() || o.destroyed()) return;
  for (const auto& c : o.components())
    if (c->enabled() && !c->destroyed())
      if (auto* r = component_detail::CastTo<Renderer>(c.get())) out.push_back(r);
  for (std::size_t i = 0; i < o.childCount(); ++i) CollectIn(*o.child(i), out);
}

}  // namespace

void DrawList::Collect(const Scene& scene) {
  scene_ = &scene;
  version_ = Scene::hierarchyVersion();
  inHierarchy_.clear();
  for (std::size_t i = 0; i < scene.rootCount(); ++i) CollectIn(*scene.root(i), inHierarchy_);
  orders_.clear();
  inDrawing_.clear();
}

const std::vector<Renderer*>& DrawList::InDrawingOrder(const Scene& scene) {
  if (&scene != scene_ || Scene::hierarchyVersion() != version_) Collect(scene);
  // After Collect the sizes differ unless nothing was found, which forces a sort even if every
  // sortingOrder is 0, the value resize fills in.
  bool sorted = orders_.size() == inHierarchy_.size();
  orders_.resize(inHierarchy_.size());
  for (std::size_t i = 0; i < inHierarchy_.size(); ++i) {
    if (orders_[i] == inHierarchy_[i]->sortingOrder) continue;
    orders_[i] = inHierarchy_[i]->sortingOrder;
    sorted = false;
  }
  if (!sorted) {
    inDrawing_.clear();
    for (std::size_t i : DrawingOrder(orders_)) inDrawing_.push_back(inHierarchy_[i]);
  }
  return inDrawing_;
}

}  // namespace pf
