#pragma once
// The receiving end of pointer events. A component derives from
// PointerHandler and overrides what it wants; the event system sends
//   press, release, click, enter, exit   to the handlers of the nearest
//                                         object at or above the widget hit;
//   select, update-selected (each frame) to the object last pressed;
//   begin-drag, drag, end-drag           to the nearest object at or above
//                                         the pressed widget that has a
//                                         handler answering HandlesDrag();
//   scroll (the wheel)                   to the same kind of object above
//                                         the widget under the pointer.
// Every active and enabled PointerHandler on the receiving object gets the
// event. Only objects with a RectTransform take part.
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace pf {

struct PointerEvent {
  Vec2 position;              // window pixels, y up
  Vec2 pressPosition;         // where the press began
  Vec2 delta;                 // movement since the last frame
  GameObject* hit = nullptr;  // the widget under the pointer
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A release over the object that got the press, the pointer having
  // stayed within the drag threshold.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Every frame while selected, after the frame's pointer events.
  virtual void OnUpdateSelected() {}

  // True for the components that move with a drag (scroll views).
  virtual bool HandlesDrag() const { return false; }
  // At the press, before any drag: a drag may follow.
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // The mouse wheel or a touchpad over it: notches as WheelScrolled() counts them.
  virtual void OnScroll(const PointerEvent&, Vec2 /*notches*/) {}
};

}  // namespace pf
