#pragma once
// The aim preview: a textured guide from the launch point along the aim to
// the first wall or block, and from there along the reflection to the next
// obstacle. The two segments together reach at most
// ControllerData::currentLength; each is whole tiles ending at or before its
// obstacle, and the second shows only when the first reaches the bounce. It
// never shows more than one bounce.
//
// Scene layout (on the preview object `Arrow`, whose up direction is the aim):
//   ArrowTex1  child of Arrow; a TiledStrip; local x scale = one tile's width
//   SPoint     child of Arrow; where the first segment is measured from
//   SPoint2    moved to the first hit and turned along the reflection
//   ArrowTex2  child of SPoint2; a TiledStrip built like ArrowTex1
#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace pf {
class TiledStrip;
}

struct Ray2D {
  pf::Vec2 origin;
  pf::Vec2 direction;
};

class RayReflection : public pf::ComponentOf<RayReflection> {
 public:
  // --- set in the scene ---
  std::int32_t nReflections = 2;  // passes after the first
  pf::GameObject* ArrowTex1 = nullptr;
  pf::GameObject* ArrowTex2 = nullptr;
  pf::GameObject* SPoint = nullptr;
  pf::GameObject* SPoint2 = nullptr;
  std::uint32_t mask = (1u << 9) | (1u << 10);  // edge pieces and blocks

  template <class F>
  static void Fields(F& f) {
    f.Field("nReflections", &RayReflection::nReflections);
    f.Field("ArrowTex1", &RayReflection::ArrowTex1);
    f.Field("ArrowTex2", &RayReflection::ArrowTex2);
    f.Field("SPoint", &RayReflection::SPoint);
    f.Field("SPoint2", &RayReflection::SPoint2);
    f.Field("mask", &RayReflection::mask);
  }

  // --- state ---
  Ray2D ray;
  pf::RaycastHit2D hit;
  pf::Vec3 inDirection;
  pf::TiledStrip* rend1 = nullptr;
  pf::TiledStrip* rend2 = nullptr;

  void Awake() override;
  void Update() override;
  void RayLine();

 private:
  // The first segment up to the first obstacle; nothing when nothing is hit.
  void FirstPass(float length);
  // The second segment cut at the next obstacle; false ends the guide.
  bool LaterPass(float length);
  void SetSecondSegment(float length);
  void CollapseSecondSegment();

  bool reachesBounce_ = false;  // the preview is long enough to reach the first obstacle
  float left_ = 0;              // the preview length left at the bounce
};
