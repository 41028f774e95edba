#pragma once
// A scroll view: dragging inside it moves its content within the viewport.
// Elastic lets the content be pulled past its edges and springs it back
// (elasticity: about the seconds it takes); Clamped stops it at the edges;
// Unrestricted lets it go anywhere. After a release the content keeps its
// velocity, which decays by decelerationRate per second (inertia). It moves
// in real time, so a paused game still scrolls. The mouse wheel moves it by
// scrollSensitivity layout units a notch (a strip that only scrolls sideways
// takes the vertical wheel as sideways), stopping at the edges.
#include "platform/ui/callbacks.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace pf {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentOf<ScrollRect, PointerHandler> {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // nullptr: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 160;

  // normalizedPosition after every change of the content's place.
  Callbacks<Vec2> onValueChanged;

  template <class F>
  static void Fields(F& f) {
    f.Field("content", &ScrollRect::content);
    f.Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("movementType", &ScrollRect::movementType);
    f.Field("elasticity", &ScrollRect::elasticity);
    f.Field("inertia", &ScrollRect::inertia);
    f.Field("decelerationRate", &ScrollRect::decelerationRate);
    f.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  }

  // Layout units of the content's parent per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0..1 per axis: 0 shows the left (bottom) end of the content, 1 the
  // right (top) end; 0 when the content is not larger than the viewport.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

  bool HandlesDrag() const override { return true; }
  // A press stops the content where it is.
  void OnInitializePotentialDrag(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e, Vec2 notches) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* view() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by delta, must move back to sit inside the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 CursorInView(Vec2 pixel) const;
  void SetContentPosition(Vec2 position);
  void SetNormalizedAlong(int axis, float value);
  void Settle(float dt);
  void NotifyIfMoved();

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 dragStartCursor_;
  Vec2 dragStartContent_;
  Vec2 previousContent_;
  bool havePrevious_ = false;
};

}  // namespace pf
