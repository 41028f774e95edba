#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// Units are layout units: the canvas above scales them to pixels, and an
// object's world position (GameObject::position) is in window pixels, y up.
// The relation to the object's transform is the usual one:
//   - the anchors are points of the parent's rectangle (0..1 of its size);
//     with anchorMin != anchorMax the rectangle stretches with the parent;
//   - size  = (anchorMax - anchorMin) * parentSize + sizeDelta;
//   - the object's local position is its pivot, relative to the parent's
//     pivot: localPosition = anchorReference + anchoredPosition, where the
//     anchor reference is the point lerp(anchorMin, anchorMax, pivot) of the
//     parent's rectangle.
// Setting the object's local position moves anchoredPosition with it, and
// setting anchoredPosition moves the object; when the parent's rectangle
// changes size, the object keeps its anchoredPosition and its local position
// follows the anchors (at the next layout pass, or at once when any of the
// rectangle's values is read). The object's scale and rotation apply.
#include <array>
#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/painter.h"

namespace pf {

// A rectangle in an object's own layout units; x, y is the lower-left corner
// relative to the object's pivot.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // "anchoredPosition" in a scene file places the object (it wins over the
  // object's "position"); it is applied when the rectangle is first used:
  // woken up, laid out, or read or written through this class.
  template <class F>
  static void Fields(F& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
    f.Field("anchoredPosition", &RectTransform::authoredPosition_);
  }

  RectTransform();
  RectTransform(const RectTransform& other);
  ~RectTransform() override;

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The same with the object's local z.
  Vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vec3 position);
  // The lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Stretches over the parent's whole rectangle.
  void FillParent();

  // The rectangle relative to the pivot, in this object's layout units.
  UiRect rect() const;
  // Sets sizeDelta so that the rectangle has this size under the current anchors.
  void SetSize(Vec2 size);
  void SetSizeAlongAxis(int axis, float size);
  // The parent's RectTransform, or nullptr (a canvas root, a loose object).
  RectTransform* parentRect() const;

  // Window pixels: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> WorldCorners() const;
  // The pixels the rectangle covers (its axis-aligned bounds when turned).
  ScreenRect ScreenBounds() const;
  // The pixel in this object's local layout units (relative to the pivot).
  Vec2 ScreenToLocal(Vec2 pixel) const;
  bool ContainsScreenPoint(Vec2 pixel) const;

  // A number that names this rectangle while it exists; FromId gives
  // nullptr once it is gone. The event system remembers widgets this way.
  std::uint64_t id() const { return id_; }
  static RectTransform* FromId(std::uint64_t id);

  // Brings the object's local position and anchoredPosition into agreement
  // (see above); the layout pass runs it over every rectangle each frame.
  void Sync() const;
  // rect() and Sync() with the parent's rectangle already known (nullptr:
  // the parent has none), for the layout pass, which works down the tree
  // instead of asking every ancestor again at every level.
  UiRect RectIn(const UiRect* parent) const;
  void SyncIn(const UiRect* parent) const;

  void Awake() override;

 private:
  Vec2 AnchorReference() const;
  Vec2 AnchorReferenceIn(const UiRect* parent) const;
  void SyncTo(Vec2 reference) const;
  // Syncs every rectangle from the top-most ancestor down to this one;
  // gives this one's rect().
  UiRect SyncWithAncestors() const;

  std::uint64_t id_;
  Vec2 authoredPosition_{kUnset, kUnset};
  mutable bool synced_ = false;
  mutable Vec2 anchored_;
  mutable Vec3 syncedLocal_;
  mutable Vec2 syncedReference_;

  static constexpr float kUnset = 3.0e38f;
};

}  // namespace pf
