#pragma once
// The world renderers a frame draws, in drawing order (draw_order.h), kept
// from frame to frame: the scene is walked again only after its hierarchy
// changed (an object shown, hidden, added, moved or destroyed, a component
// added, enabled or disabled), and sorted again only after a renderer's
// sortingOrder changed.
#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace pf {

class DrawList {
 public:
  // Every active, enabled renderer of the scene, in the order to draw them.
  const std::vector<Renderer*>& InDrawingOrder(const Scene& scene);

 private:
  void Collect(const Scene& scene);

  const Scene* scene_ = nullptr;
  std::uint64_t version_ = 0;
  std::vector<Renderer*> inHierarchy_;
  std::vector<int> orders_;  // their sortingOrder when last sorted
  std::vector<Renderer*> inDrawing_;
};

}  // namespace pf
