/*
 * Moves a content rectangle inside a view from three sources: drags, the wheel, and the motion
 * that goes on by itself. The first two place the content as events arrive; LateUpdate then
 * settles it when no drag is on, measures its speed during one, and reports any change of place.
 * Edge handling rests on CalculateOffset, which compares content and view bounds in the view's
 * local units. Handlers that move the content return early without one, and the private helpers
 * SetContentPosition, Settle and NotifyIfMoved rely on that check.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/time.h"

namespace pf {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Pulling past an edge moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // Approaches viewSize but never reaches it: an overshoot of 100 in a view of 500 gives 500 * (1
  // - 1 / 1.11), about 49.5.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target, never overshooting it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // went past the target
    output = target;
    velocity = 0;
  }
  return output;
}

constexpr float kEdgeTolerance = 0.001f;
constexpr float kRestingSpeed = 1;  // units per second below which the content stops

}  // namespace

RectTransform* ScrollRect::view() const {
  return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = view();
  if (!v) return {};
  UiRect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* v = view();
  if (!content || !v) return {};
  // Starts inside out so that the first corner replaces both ends. Going through the world corners
  // makes the content's scale and rotation count.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vec3& corner : content->WorldCorners()) {
    Vec2 p = v->ScreenToLocal(corner.xy());
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = At(view.size(), axis) - At(b.size(), axis);
    if (excess <= 0) continue;
    // A pivot of 1 keeps the top edge: content from 0 to 100 in a view 300 high has an excess of
    // 200, so its centre moves from 50 to -50 and the bounds become -200 to 100.
    float center =
        (At(b.min, axis) + At(b.max, axis)) / 2 - excess * (At(content->pivot, axis) - 0.5f);
    float half = At(view.size(), axis) / 2;
    At(b.min, axis) = center - half;
    At(b.max, axis) = center + half;
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Bounds c = ContentBounds();
  Bounds v = ViewBounds();
  // A view from 0 to 500 over content from 0 to 800 with a delta of 50 would bare 50 units on the
  // left, so minOffset and the result are -50. The bounds are at least as large as the view, so a
  // real gap opens at only one end of an axis.
  if (horizontal) {
    float minOffset = v.min.x - (c.min.x + delta.x);
    float maxOffset = v.max.x - (c.max.x + delta.x);
    if (minOffset < -kEdgeTolerance)
      offset.x = minOffset;
    else if (maxOffset > kEdgeTolerance)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = v.min.y - (c.min.y + delta.y);
    float maxOffset = v.max.y - (c.max.y + delta.y);
    if (maxOffset > kEdgeTolerance)
      offset.y = maxOffset;
    else if (minOffset < -kEdgeTolerance)
      offset.y = minOffset;
  }
  return offset;
}

Vec2 ScrollRect::CursorInView(Vec2 pixel) const {
  RectTransform* v = view();
  return v ? v->ScreenToLocal(pixel) : pixel;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Vec2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  // OnDrag works from this pair rather than adding up steps, so the content returns to its place
  // under the pointer after being held back at an edge.
  dragStartCursor_ = CursorInView(e.position);
  dragStartContent_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 position = dragStartContent_ + (CursorInView(e.position) - dragStartCursor_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  // Adding the offset has put the content exactly on the edge. The offset points back inside, so
  // subtracting its damped length lets the content out again, by 49.5 units for a pull of 100 in a
  // view of 500.
  if (movementType == MovementType::Elastic) {
    Vec2 viewSize = ViewBounds().size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent&, Vec2 notches) {
  if (!content) return;
  // One vertical notch {0, 1} becomes {1, 0} and moves the content 160 units left at the default
  // sensitivity.
  if (!vertical) notches = {notches.x + notches.y, 0};
  // Notches count toward the far end: content up for y, content left for x.
  Vec2 delta = Vec2(-notches.x, notches.y) * scrollSensitivity;
  StopMovement();
  Vec2 position = content->anchoredPosition() + delta;
  // No rubber band for the wheel: it stops at the edge.
  position += CalculateOffset(delta);
  SetContentPosition(position);
}

void ScrollRect::Settle(float dt) {
  Vec2 offset = CalculateOffset({});
  Vec2 position = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = At(velocity_, axis);
    // An axis outside its edge springs back even without inertia; the spring shares velocity_, so
    // a fling flows into it.
    if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
      float p = At(position, axis);
      At(position, axis) = SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
      if (std::fabs(speed) < kRestingSpeed) speed = 0;
    } else if (inertia) {
      // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
      // after one second however many frames that took.
      speed *= std::pow(decelerationRate, dt);
      if (std::fabs(speed) < kRestingSpeed) speed = 0;
      At(position, axis) += speed * dt;
    } else {
      speed = 0;
    }
  }
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = UnscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  bool moving = !(offset == Vec2{}) || !(velocity_ == Vec2{});
  if (!dragging_ && moving) Settle(dt);
  // Blends in the measured speed, 20% of it in a frame of 0.02 s, so one jerky frame does not
  // decide the fling. This must precede NotifyIfMoved, which overwrites previousContent_.
  if (dragging_ && inertia && havePrevious_) {
    Vec2 measured = (content->anchoredPosition() - previousContent_) / dt;
    velocity_ = Lerp(velocity_, measured, std::min(1.0f, dt * 10));
  }
  NotifyIfMoved();
}

// The first call only records the place. The record is updated before the callbacks run, so a move
// made by a callback is reported on the next pass.
void ScrollRect::NotifyIfMoved() {
  Vec2 now = content->anchoredPosition();
  bool moved = havePrevious_ && !(now == previousContent_);
  previousContent_ = now;
  havePrevious_ = true;
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

Vec2 ScrollRect::normalizedPosition() const {
  Vec2 out;
  if (!content) return out;
  Bounds c = ContentBounds();
  Bounds v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(c.size(), axis) - At(v.size(), axis);
    // With content of 800 in a view of 500, 300 units are hidden; a content edge 150 before the
    // view's gives 0.5.
    if (hidden > kEdgeTolerance) At(out, axis) = (At(v.min, axis) - At(c.min, axis)) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedAlong(0, position.x);
  SetNormalizedAlong(1, position.y);
}

// The inverse of normalizedPosition. It bypasses SetContentPosition, so it also moves an axis that
// is closed to dragging, and value is not clamped.
void ScrollRect::SetNormalizedAlong(int axis, float value) {
  if (!content) return;
  Bounds c = ContentBounds();
  Bounds v = ViewBounds();
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  float targetMin = At(v.min, axis) - value * hidden;
  Vec2 position = content->anchoredPosition();
  At(position, axis) += targetMin - At(c.min, axis);
  if (!(position == content->anchoredPosition())) content->SetAnchoredPosition(position);
}

PF_REGISTER_COMPONENT(ScrollRect)

}  // namespace pf
