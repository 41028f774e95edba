#pragma once
// Turns the frame's pointer state into widget events (see pointer_handler.h).
// Widgets are remembered between frames by their RectTransform ids, so a
// widget destroyed meanwhile is simply forgotten.
#include <cstdint>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/pointer_handler.h"

namespace pf::ui_detail {

struct PointerFrame {
  Vec2 position;
  bool wentDown = false;
  bool wentUp = false;
  bool held = false;
  Vec2 wheel;  // notches, see WheelScrolled()
};

class PointerRouter {
 public:
  // hit: the widget under the pointer this frame (nullptr: none).
  void Route(const PointerFrame& frame, GameObject* hit, float dragThreshold);
  // OnUpdateSelected to the selected object.
  void UpdateSelected();

  GameObject* selected() const;
  // OnDeselect to the old selection, then OnSelect to the new one.
  void Select(GameObject* object);

 private:
  void UpdateHover(GameObject* hit, const PointerFrame& frame);
  void Press(GameObject* hit, const PointerFrame& frame);
  void Move(GameObject* hit, const PointerFrame& frame, float dragThreshold);
  void Release(GameObject* hit, const PointerFrame& frame);
  void Scroll(GameObject* hit, const PointerFrame& frame);
  PointerEvent MakeEvent(GameObject* hit, const PointerFrame& frame) const;

  std::vector<std::uint64_t> hovered_;  // the hit and its ancestors, the hit first
  std::uint64_t pressed_ = 0;
  std::uint64_t dragTarget_ = 0;
  std::uint64_t selected_ = 0;
  bool pressing_ = false;
  bool withinThreshold_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
};

}  // namespace pf::ui_detail
