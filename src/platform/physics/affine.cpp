/*
 * Builds object-to-world maps by composing each object's local map onto its parent's.
 * PoseCache::Of climbs the parents recursively until it meets the root or a cached pose. A cached
 * pose counts only in the phase it was stored in, so NewPhase outdates them all by changing one
 * number.
 */
#include "platform/physics/affine.h"

#include <cmath>

namespace pf::physics_detail {

Affine2 Affine2::operator*(const Affine2& in) const {
  return {a * in.a + b * in.c, a * in.b + b * in.d,        c * in.a + d * in.c,
          c * in.b + d * in.d, a * in.tx + b * in.ty + tx, c * in.tx + d * in.ty + ty};
}

std::optional<Vec2> Affine2::Unapply(Vec2 p) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  float x = p.x - tx, y = p.y - ty;
  return Vec2{(d * x - b * y) / det, (a * y - c * x) / det};
}

Affine2 LocalAffine(const GameObject& object) {
  Vec3 p = object.localPosition();
  Vec3 s = object.localScale();
  float degrees = object.localRotation();
  // Most objects are not turned; skip the trigonometry for them.
  if (degrees == 0) return {s.x, 0, 0, s.y, p.x, p.y};
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

WorldPose Compose(const WorldPose& parent, const GameObject& object) {
  Vec3 s = object.localScale();
  return {parent.toWorld * LocalAffine(object),
          parent.rotation + object.localRotation(),
          {parent.scale.x * s.x, parent.scale.y * s.y}};
}

void PoseCache::NewPhase() {
  // After the counter wraps, slots stamped long ago could match a reused number, so they are
  // cleared.
  if (++phase_ == 0) {
    slots_.fill(Slot{});
    phase_ = 1;
  }
}

WorldPose PoseCache::Of(const GameObject* object) {
  if (!object) return {};
  auto key = reinterpret_cast<std::uintptr_t>(object);
  // Objects that share a slot evict each other; the pointer comparison below makes that cost a
  // recomputation, not a wrong pose.
  Slot& slot = slots_[((key >> 4) ^ (key >> 12)) % slots_.size()];
  if (slot.object == object && slot.phase == phase_) return slot.pose;
  // The parent's lookup may reuse this slot, so the slot is written after it.
  WorldPose pose = Compose(Of(object->parent()), *object);
  slot = {object, phase_, pose};
  return pose;
}

}  // namespace pf::physics_detail
