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

pf::Vec2 Reflect(pf::Vec2 direction, pf::Vec2 normal) {
  return direction - normal * (2 * direction.Dot(normal));
}

float TileWidth(const pf::GameObject* strip) { return strip->localScale().x; }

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
  const float length = ControllerData::Instance->currentLength;
  FirstPass(length);
  for (std::int32_t pass = 1; pass <= nReflections; ++pass)
    if (!LaterPass(length)) return;
}

void RayReflection::FirstPass(float length) {
  std::optional<pf::RaycastHit2D> first =
      pf::Physics2D::Raycast(ray.origin, ray.direction, kCastDistance, mask);
  if (!first) return;
  hit = *first;
  const pf::Vec2 reflected = Reflect(ray.direction, hit.normal);
  inDirection = pf::Vec3(reflected);
  ray = {hit.point, reflected};

  const float t1 = TileWidth(ArrowTex1);
  const float len1 = std::min(pf::Distance(SPoint->position(), pf::Vec3(hit.point)), length);
  // Ends on the first whole tile boundary past len1, counted from the origin.
  const float l1 = t1 + len1 - kFirstGap - std::fmod(len1, t1);
  LayStrip(*ArrowTex1, rend1, l1 * 0.5f + kFirstGap, l1);

  SPoint2->SetPosition(pf::Vec3(hit.point));
  SPoint2->SetRotation(std::atan2(-reflected.x, reflected.y) * pf::kRadToDeg);
  const float rem = length - l1;
  if (rem > 0)
    SetSecondSegment(rem);
  else
    CollapseSecondSegment();
}

bool RayReflection::LaterPass(float length) {
  std::vector<pf::RaycastHit2D> hits =
      pf::Physics2D::RaycastAll(ray.origin, ray.direction, kCastDistance, mask);
  // The first hit is the surface the reflected ray starts on.
  if (hits.size() < 2) return true;
  const float rem = length - ArrowTex1->localScale().y;
  if (rem < 0) {
    CollapseSecondSegment();
    return false;
  }
  const float d = pf::Distance(pf::Vec3(hits[1].point), SPoint2->position());
  if (d < rem) {
    SetSecondSegment(d);
    ArrowTex2->SetActive(true);
  }
  return true;
}

void RayReflection::SetSecondSegment(float length) {
  const float t2 = TileWidth(ArrowTex2);
  // Whole tiles, and at least one while anything remains.
  const float l2 = length - std::fmod(length, t2);
  LayStrip(*ArrowTex2, rend2, l2 * 0.5f + t2, l2 + t2);
}

void RayReflection::CollapseSecondSegment() {
  ArrowTex2->SetLocalScale({TileWidth(ArrowTex2), 0, 1});
}
