#pragma once
// When a ball leaves a trail (its TrailRenderer is enabled): only while it flies (not while it
// rests or glides home), at game speeds up to `maxTimeScale` (faster, a trail only blurs the field)
// and never with motion reduced. On the ball's root beside its LittleBall and the TrailRenderer it
// switches; the band is as wide as `widthOfBall` times the ball's diameter.
#include <cstdint>

#include "platform/component.h"

class LittleBall;
namespace pf {
class TrailRenderer;
}

class BallTrail : public pf::ComponentOf<BallTrail> {
 public:
  float maxTimeScale = 1;
  float widthOfBall = 0.8f;

  template <class F>
  static void Fields(F& f) {
    f.Field("maxTimeScale", &BallTrail::maxTimeScale);
    f.Field("widthOfBall", &BallTrail::widthOfBall);
  }

  // Whether the trail shows this frame; false without a ball or a trail.
  bool Wanted() const;
  void Update() override;

 private:
  bool WantedFor(const LittleBall& ball) const;
  // The ball and the trail beside it, looked up again only once the scene's
  // lookups changed (Scene::lookupVersion): every flying ball asks each frame.
  void LookUp();
  LittleBall* ball_ = nullptr;
  pf::TrailRenderer* trail_ = nullptr;
  static constexpr std::uint64_t kNeverLookedUp = ~std::uint64_t{0};
  std::uint64_t lookedUpAt_ = kNeverLookedUp;
};
