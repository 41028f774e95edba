/*
 * Works out UI rectangles from anchors, pivot and size, and keeps two forms of position in step:
 * the anchored one and the object's local position. SyncTo compares the local position and the
 * anchor reference with those it last saw to tell which side moved. The anchored position is
 * synced before it is read or set, and screen queries first sync the whole chain of ancestors.
 * rect() needs no sync, as it depends on anchors, pivots and sizes alone.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/component_registry.h"

namespace pf {
namespace {

// Constructors enter each object and the destructor removes it, so FromId answers nullptr for a
// dead id. The function-local static is built at first use, whatever the order of static
// initialisation.
std::unordered_map<std::uint64_t, RectTransform*>& Live() {
  static std::unordered_map<std::uint64_t, RectTransform*> live;
  return live;
}

// Ids aren't reused, so a remembered one can't come to mean another widget.
std::uint64_t NextId() {
  static std::uint64_t last = 0;
  return ++last;
}

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform::RectTransform() : id_(NextId()) { Live()[id_] = this; }

// The copy needs an id and map entry of its own, but takes over the sync state: a copy of a synced
// original keeps its place instead of going back to the authored position.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      anchorMin(other.anchorMin),
      anchorMax(other.anchorMax),
      pivot(other.pivot),
      sizeDelta(other.sizeDelta),
      id_(NextId()),
      authoredPosition_(other.authoredPosition_),
      synced_(other.synced_),
      anchored_(other.anchored_),
      syncedLocal_(other.syncedLocal_),
      syncedReference_(other.syncedReference_) {
  Live()[id_] = this;
}

RectTransform::~RectTransform() { Live().erase(id_); }

RectTransform* RectTransform::FromId(std::uint64_t id) {
  auto it = Live().find(id);
  return it == Live().end() ? nullptr : it->second;
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::RectIn(const UiRect* parent) const {
  Vec2 parentSize = parent ? parent->size() : Vec2{};
  // Anchors 0 to 1 in a parent 300 wide with sizeDelta.x -20 give a width of 280; pivot 0.5 then
  // puts the left edge at -140, since the pivot is the local origin.
  Vec2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
  return UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
  RectTransform* parent = parentRect();
  if (!parent) return RectIn(nullptr);
  const UiRect p = parent->rect();
  return RectIn(&p);
}

// The point of the parent's rectangle that anchoredPosition is measured
// from, in the parent's local units.
Vec2 RectTransform::AnchorReferenceIn(const UiRect* parent) const {
  if (!parent) return {};
  Vec2 anchorPoint = Lerp2(anchorMin, anchorMax, pivot);
  return parent->min() + Mul(anchorPoint, parent->size());
}

Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return {};
  const UiRect p = parent->rect();
  return AnchorReferenceIn(&p);
}

void RectTransform::Sync() const { SyncTo(AnchorReference()); }

void RectTransform::SyncIn(const UiRect* parent) const { SyncTo(AnchorReferenceIn(parent)); }

// A move through the transform is tested before a changed reference, so if both happened the local
// position stands and the anchored one follows. If only the reference moved, say from 100 to 200
// with anchored_.x at -10, the object goes from 90 to 190.
void RectTransform::SyncTo(Vec2 reference) const {
  GameObject& o = gameObject();
  Vec3 local = o.localPosition();
  if (!synced_) {
    synced_ = true;
    // An authored position overrides the local one at the first sync only; x alone tells whether
    // there is one.
    if (authoredPosition_.x != kUnset) {
      anchored_ = authoredPosition_;
      o.SetLocalPosition(Vec3(reference.x + anchored_.x, reference.y + anchored_.y, local.z));
    } else {
      anchored_ = local.xy() - reference;
    }
  } else if (!(local == syncedLocal_)) {
    anchored_ = local.xy() - reference;  // moved through its transform
  } else if (!(reference == syncedReference_)) {
    // The parent's rectangle changed: keep the place relative to the anchors.
    o.SetLocalPosition(Vec3(reference.x + anchored_.x, reference.y + anchored_.y, local.z));
  }
  // Read back, as the branches above may have moved the object.
  syncedLocal_ = o.localPosition();
  syncedReference_ = reference;
}

UiRect RectTransform::SyncWithAncestors() const {
  // Top-most first, each rectangle worked out once from its parent's. The
  // chain's memory is kept: widgets' corners ask for it many times a frame.
  thread_local std::vector<const RectTransform*> chain;
  chain.clear();
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  UiRect rect;
  const UiRect* above = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->SyncIn(above);
    // RectIn returns by value, so it has finished reading the parent's size through above before
    // rect is overwritten.
    rect = (*it)->RectIn(above);
    above = &rect;
  }
  return rect;
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Marks the object as synced; otherwise the next sync could put the authored position over this
  // one.
  Sync();
  anchored_ = position;
  Vec2 reference = AnchorReference();
  GameObject& o = gameObject();
  o.SetLocalPosition(Vec3(reference.x + position.x, reference.y + position.y, o.localPosition().z));
  syncedLocal_ = o.localPosition();
  syncedReference_ = reference;
}

Vec3 RectTransform::anchoredPosition3D() const {
  Vec2 a = anchoredPosition();
  return {a.x, a.y, gameObject().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
  GameObject& o = gameObject();
  Vec3 local = o.localPosition();
  // z goes in first, because SetAnchoredPosition keeps the z it finds.
  o.SetLocalPosition({local.x, local.y, position.z});
  SetAnchoredPosition(position.xy());
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta, Vec2{1 - pivot.x, 1 - pivot.y});
}

// Moves the left and bottom edges and leaves the others: with pivot 0.25 and a change of 20, the
// size shrinks by 20 and the position grows by 15, so offsetMax stays. The change is taken first,
// since offsetMin reads sizeDelta.
void RectTransform::SetOffsetMin(Vec2 offset) {
  Vec2 change = offset - offsetMin();
  sizeDelta -= change;
  SetAnchoredPosition(anchoredPosition() + Mul(change, Vec2{1 - pivot.x, 1 - pivot.y}));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 change = offset - offsetMax();
  sizeDelta += change;
  SetAnchoredPosition(anchoredPosition() + Mul(change, pivot));
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // Zero size change and zero offset put both edges on the anchors, whatever the pivot.
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeAlongAxis(0, size.x);
  SetSizeAlongAxis(1, size.y);
}

void RectTransform::SetSizeAlongAxis(int axis, float size) {
  RectTransform* parent = parentRect();
  Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
  Vec2 stretch = anchorMax - anchorMin;
  // Takes off the share the anchors already stretch: a size of 100 with anchors 0 to 1 in a parent
  // of 300 stores -200. Without a parent rectangle the size is stored as it is.
  Axis(sizeDelta, axis) = size - Axis(stretch, axis) * Axis(parentSize, axis);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  UiRect r = SyncWithAncestors();
  const GameObject& o = gameObject();
  return {o.TransformPoint(Vec3(r.x, r.y, 0)), o.TransformPoint(Vec3(r.x, r.y + r.height, 0)),
          o.TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0)),
          o.TransformPoint(Vec3(r.x + r.width, r.y, 0))};
}

ScreenRect RectTransform::ScreenBounds() const {
  auto corners = WorldCorners();
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixel) const {
  SyncWithAncestors();
  return gameObject().InverseTransformPoint(Vec3(pixel.x, pixel.y, 0)).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 pixel) const {
  ScreenRect bounds = ScreenBounds();
  // A rectangle scaled down to nothing covers no pixel.
  if (bounds.w <= 0 || bounds.h <= 0) return false;
  // The bounds of a rotated rectangle cover more than the rectangle itself, so the point is tested
  // in local units.
  return rect().Contains(ScreenToLocal(pixel));
}

void RectTransform::Awake() {
  // Hidden parts (templates, closed panels) take their authored places now,
  // before any code moves them through their transforms.
  for (RectTransform* r : gameObject().GetComponentsInChildren<RectTransform>(true)) r->Sync();
}

PF_REGISTER_COMPONENT(RectTransform)

}  // namespace pf
