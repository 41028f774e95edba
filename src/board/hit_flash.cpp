#include "board/hit_flash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(HitFlash)

namespace {
// A sprite's texture is made per tint, so the fade goes in a few steps that
// every flash shares instead of a new tint, and a new texture, every frame.
constexpr float kFadeSteps = 4;

pf::Color Mix(pf::Color a, pf::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

void HitFlash::Play(pf::SpriteRenderer* picture, pf::Color base, pf::TextMesh* number) {
  Settle();
  picture_ = picture;
  base_ = base;
  number_ = number;
  if (number_) numberScale_ = number_->gameObject().localScale();
  pop_ = !MotionReduced();
  elapsed_ = 0;
  Pose(0);
}

void HitFlash::Update() {
  if (!picture_) return;
  elapsed_ += pf::DeltaTime();
  if (elapsed_ >= duration)
    Settle();
  else
    Pose(elapsed_ / duration);
}

void HitFlash::OnDisable() { Settle(); }

// The colour fades back evenly; the number swells and settles on one arch.
void HitFlash::Pose(float t) {
  picture_->color = Mix(base_, flashColor, strength * std::ceil((1 - t) * kFadeSteps) / kFadeSteps);
  if (!number_ || !pop_) return;
  const float size = 1 + (numberPop - 1) * std::sin(std::numbers::pi_v<float> * t);
  number_->gameObject().SetLocalScale(
      {numberScale_.x * size, numberScale_.y * size, numberScale_.z});
}

void HitFlash::Settle() {
  if (!picture_) return;
  picture_->color = base_;
  if (number_) number_->gameObject().SetLocalScale(numberScale_);
  picture_ = nullptr;
  number_ = nullptr;
}
