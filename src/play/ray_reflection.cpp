#include "play/ray_reflection.h"

#include <algorithm>
#include <cmath>

#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/render.h"

PF_REGISTER_COMPONENT(RayReflection)

namespace {

constexpr float kCastDistance = 20;
// The first segment starts this far from the preview's origin.
constexpr float kFirstGap = 0.2f;
// A length a float's rounding put a hair short of a tile boundary still
// counts as reaching it.
constexpr float kTileSlack = 1e-4f;

pf::Vec2 Reflect(pf::Vec2 direction, pf::Vec2 normal) {
  return direction - normal * (2 * direction.Dot(normal));
}

float TileWidth(const pf::GameObject* strip) { return strip->localScale().x; }

// The longest run of whole tiles of width t that fits in room (0 when none does).
float WholeTiles(float room, float t) {
  return room <= 0 ? 0 : std::floor(room / t + kTileSlack) * t;
}

// Lays a strip of the given length (whole tiles of width t) along its local up axis.
void LayStrip(pf::GameObject& strip, pf::TiledStrip* renderer, float centre, float length) {
  const float t = TileWidth(&strip);
  strip.SetLocalPosition({0, centre, 0});
  strip.SetLocalScale({t, length, 1});
  if (renderer) renderer->tiling = length / t;
}

}  // namespace

void RayReflection::Awake() {
  if (ArrowTex1) rend1 = ArrowTex1->GetComponent<pf::TiledStrip>();
  if (ArrowTex2) rend2 = ArrowTex2->GetComponent<pf::TiledStrip>();
}

void RayReflection::Update() { RayLine(); }

void RayReflection::RayLine() {
  if (!ArrowTex1 || !ArrowTex2 || !SPoint || !SPoint2) return;
  ray = {gameObject().position().xy(), gameObject().up()};
  if (nReflections < 0) return;
  const float length = Single<ControllerData>::Get().currentLength;
  FirstPass(length);
  for (std::int32_t pass = 1; pass <= nReflections; ++pass)
    if (!LaterPass(length)) return;
}

// Every segment is whole tiles, so no dot is cut short at its tip, and
// ends at or before its obstacle, so none lies over or past a wall.
void RayReflection::FirstPass(float length) {
  std::optional<pf::RaycastHit2D> first =
      pf::Physics2D::Raycast(ray.origin, ray.direction, kCastDistance, mask);
  if (!first) return;
  hit = *first;
  const pf::Vec2 reflected = Reflect(ray.direction, hit.normal);
  inDirection = pf::Vec3(reflected);
  ray = {hit.point, reflected};

  const float toHit = pf::Distance(SPoint->position(), pf::Vec3(hit.point));
  reachesBounce_ = toHit <= length;
  const float len1 = std::min(toHit, length);
  const float l1 = WholeTiles(len1 - kFirstGap, TileWidth(ArrowTex1));
  LayStrip(*ArrowTex1, rend1, l1 * 0.5f + kFirstGap, l1);

  SPoint2->SetPosition(pf::Vec3(hit.point));
  SPoint2->SetRotation(std::atan2(-reflected.x, reflected.y) * pf::kRadToDeg);
  left_ = length - len1;
  // A preview that stops short of the bounce shows nothing beyond it.
  if (reachesBounce_ && left_ > 0)
    SetSecondSegment(std::max(WholeTiles(left_, TileWidth(ArrowTex2)), TileWidth(ArrowTex2)));
  else
    CollapseSecondSegment();
}

bool RayReflection::LaterPass(float) {
  std::vector<pf::RaycastHit2D> hits =
      pf::Physics2D::RaycastAll(ray.origin, ray.direction, kCastDistance, mask);
  // The first hit is the surface the reflected ray starts on.
  if (hits.size() < 2) return true;
  if (!reachesBounce_ || left_ <= 0) {
    CollapseSecondSegment();
    return false;
  }
  const float d = pf::Distance(pf::Vec3(hits[1].point), SPoint2->position());
  if (d < left_) {
    SetSecondSegment(WholeTiles(d, TileWidth(ArrowTex2)));
    ArrowTex2->SetActive(true);
  }
  return true;
}

// From the bounce point along the reflection.
void RayReflection::SetSecondSegment(float length) {
  LayStrip(*ArrowTex2, rend2, length * 0.5f, length);
}

void RayReflection::CollapseSecondSegment() { SetSecondSegment(0); }
