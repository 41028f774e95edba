#pragma once
// 2-D affine maps and the world poses of scene objects as the physics world
// reads them. The same arithmetic is used to read a pose and to write one
// back, so a pose written back reads back bit for bit and is not mistaken for
// a move made by code.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/game_object.h"
#include "platform/math.h"

namespace pf::physics_detail {

// x' = a x + b y + tx;  y' = c x + d y + ty
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // Applied after inner.
  Affine2 operator*(const Affine2& inner) const;
  // The point that maps to p; nullopt when the map squashes the plane.
  std::optional<Vec2> Unapply(Vec2 p) const;
  bool operator==(const Affine2&) const = default;
};

// An object's own transform: local scale, then local rotation, then local position.
Affine2 LocalAffine(const GameObject& object);

struct WorldPose {
  Affine2 toWorld;     // object-local to world
  float rotation = 0;  // degrees, as GameObject::rotation()
  Vec2 scale{1, 1};    // as GameObject::lossyScale()

  Vec2 position() const { return {toWorld.tx, toWorld.ty}; }
};

// The pose of object placed under a parent with the given pose.
WorldPose Compose(const WorldPose& parent, const GameObject& object);

// World poses of objects, each computed once per phase: the bodies of one
// holder share the holder's pose. A phase ends whenever an object the cache
// may have seen is changed.
class PoseCache {
 public:
  void NewPhase();
  // nullptr: the scene root (identity).
  WorldPose Of(const GameObject* object);

 private:
  struct Slot {
    const GameObject* object = nullptr;
    std::uint32_t phase = 0;
    WorldPose pose;
  };
  std::array<Slot, 256> slots_{};
  std::uint32_t phase_ = 1;
};

}  // namespace pf::physics_detail
