// Ray casts. Box2D does not report a shape the ray starts on or in, and a
// ray cast again from a hit point must find the surface it stands on, so
// those are found first by a distance test at the origin.
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/world.h"

namespace pf::physics_detail {
namespace {

constexpr float kMaxReach = 10000;
// A ray starting this close to a surface starts on it.
constexpr float kStartTolerance = b2_linearSlop;

const ColliderState& StateOf(b2Fixture* f) {
  return *reinterpret_cast<const ColliderState*>(f->GetUserData().pointer);
}

struct Ray {
  b2Vec2 origin;
  b2Vec2 direction;  // unit
  float reach = 0;
  std::uint32_t layerMask = kAllLayers;
  bool hitTriggers = true;

  bool Considers(b2Fixture* f) const {
    return ((layerMask >> StateOf(f).layer) & 1u) && (hitTriggers || !f->IsSensor());
  }
};

std::optional<Ray> MakeRay(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                           bool hitTriggers) {
  float length = direction.Length();
  if (!(length > 1e-6f) || std::isnan(distance)) return std::nullopt;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
  Ray ray;
  ray.origin = {origin.x, origin.y};
  ray.direction = {direction.x / length, direction.y / length};
  ray.reach = std::clamp(distance, 0.0f, kMaxReach);
  ray.layerMask = mask;
  ray.hitTriggers = hitTriggers;
  // Far from the world's origin a short segment rounds to nothing, which
  // Box2D's tree asserts against; such a ray only tests where it starts.
  const b2Vec2 end = ray.origin + ray.reach * ray.direction;
  if (!((end - ray.origin).LengthSquared() > 0)) ray.reach = 0;
  return ray;
}

// How far p lies outside the fixture's shape (0 or less: inside).
float DistanceOutside(const b2Fixture& f, b2Vec2 p) {
  const b2Shape* shape = f.GetShape();
  b2CircleShape point;
  point.m_radius = 0;
  b2DistanceInput input;
  input.proxyA.Set(shape, 0);
  input.proxyB.Set(&point, 0);
  input.transformA = f.GetBody()->GetTransform();
  input.transformB.Set(p, 0);
  input.useRadii = false;  // a polygon's skin is not part of it for rays
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return shape->GetType() == b2Shape::e_circle ? output.distance - shape->m_radius
                                               : output.distance;
}

RaycastHit2D StartHit(const Ray& ray, Collider2D* collider) {
  RaycastHit2D hit;
  hit.point = {ray.origin.x, ray.origin.y};
  hit.normal = {-ray.direction.x, -ray.direction.y};
  hit.collider = collider;
  return hit;
}

bool SerialLess(const RaycastHit2D& a, const RaycastHit2D& b) {
  return World::StateOf(*a.collider)->serial < World::StateOf(*b.collider)->serial;
}

using Layers = std::vector<std::unique_ptr<b2World>>;

// Static colliders stand in every ball layer: a query meets them in the first only.
bool Mirrored(b2Fixture& f, std::size_t layer) {
  return layer > 0 && StateOf(&f).link == ColliderLink::Static;
}

// Every considered collider the ray starts in or on, first made first.
class StartHits : public b2QueryCallback {
 public:
  StartHits(const Layers& layers, const Ray& ray) : ray_(ray) {
    b2Vec2 margin(kStartTolerance, kStartTolerance);
    b2AABB box;
    box.lowerBound = ray.origin - margin;
    box.upperBound = ray.origin + margin;
    for (layer_ = 0; layer_ < layers.size(); ++layer_) layers[layer_]->QueryAABB(this, box);
    std::sort(hits.begin(), hits.end(), SerialLess);
  }
  bool ReportFixture(b2Fixture* f) override {
    if (Mirrored(*f, layer_) || !ray_.Considers(f) ||
        DistanceOutside(*f, ray_.origin) > kStartTolerance)
      return true;
    Collider2D* c = StateOf(f).owner;
    if (!Contains(c)) hits.push_back(StartHit(ray_, c));
    return true;
  }
  bool Contains(const Collider2D* c) const {
    return std::any_of(hits.begin(), hits.end(), [c](auto& h) { return h.collider == c; });
  }
  std::vector<RaycastHit2D> hits;

 private:
  const Ray& ray_;
  std::size_t layer_ = 0;
};

// Hits along the ray, the nearest per collider; only the nearest of all
// when `all` is off.
class RayHits : public b2RayCastCallback {
 public:
  RayHits(const Layers& layers, const Ray& ray, bool all, const StartHits& starts)
      : ray_(ray), all_(all), starts_(starts) {
    const b2Vec2 end = ray.origin + ray.reach * ray.direction;
    for (layer_ = 0; layer_ < layers.size(); ++layer_)
      layers[layer_]->RayCast(this, ray.origin, end);
  }
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = StateOf(f).owner;
    if (Mirrored(*f, layer_) || !ray_.Considers(f) || starts_.Contains(c))
      return -1;  // as if not there
    RaycastHit2D hit{{point.x, point.y}, {normal.x, normal.y}, fraction * ray_.reach, fraction, c};
    if (!all_) {
      // A later layer may report one farther than the nearest of an earlier one.
      if (hits.empty() || fraction <= hits.front().fraction) hits.assign(1, hit);
      return hits.front().fraction;  // nothing farther matters
    }
    auto same = std::find_if(hits.begin(), hits.end(), [c](auto& h) { return h.collider == c; });
    if (same == hits.end())
      hits.push_back(hit);
    else if (hit.distance < same->distance)
      *same = hit;
    return 1;
  }
  std::vector<RaycastHit2D> hits;

 private:
  const Ray& ray_;
  bool all_;
  const StartHits& starts_;
  std::size_t layer_ = 0;
};

}  // namespace

std::optional<RaycastHit2D> World::Raycast(Vec2 origin, Vec2 direction, float distance,
                                           std::uint32_t layerMask) {
  std::optional<Ray> ray =
      MakeRay(origin, direction, distance, layerMask, settings_.queriesHitTriggers);
  if (!ray) return std::nullopt;
  Sync();
  StartHits starts(layers_, *ray);
  if (!starts.hits.empty()) return starts.hits.front();
  if (ray->reach <= 0) return std::nullopt;
  RayHits cast(layers_, *ray, false, starts);
  if (cast.hits.empty()) return std::nullopt;
  return cast.hits.front();
}

std::vector<RaycastHit2D> World::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                            std::uint32_t layerMask) {
  std::optional<Ray> ray =
      MakeRay(origin, direction, distance, layerMask, settings_.queriesHitTriggers);
  if (!ray) return {};
  Sync();
  StartHits starts(layers_, *ray);
  std::vector<RaycastHit2D> out = starts.hits;
  if (ray->reach <= 0) return out;
  RayHits cast(layers_, *ray, true, starts);
  std::sort(cast.hits.begin(), cast.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance != b.distance ? a.distance < b.distance : SerialLess(a, b);
  });
  out.insert(out.end(), cast.hits.begin(), cast.hits.end());
  return out;
}

}  // namespace pf::physics_detail
