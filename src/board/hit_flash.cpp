#include "board/hit_flash.h"

#include <cmath>
#include <numbers>

#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(HitFlash)

namespace {
// A sprite's texture is made per tint, so the fade goes in a few steps that
// every flash shares instead of a new tint, and a new texture, every frame.
constexpr float kFadeSteps = 4;
}  // namespace

void HitFlash::Play(pf::TextMesh* number) {
  // A flash still playing starts over with its overlay left up: hiding and
  // showing it again on every hit of a storm draws nothing different.
  ReleaseNumber();
  number_ = number;
  if (number_) numberScale_ = number_->gameObject().localScale();
  pop_ = !MotionReduced();
  playing_ = true;
  elapsed_ = 0;
  if (overlay) overlay->SetActive(true);
  Pose(0);
}

void HitFlash::Update() {
  if (!playing_) return;
  elapsed_ += pf::DeltaTime();
  if (elapsed_ >= duration)
    Settle();
  else
    Pose(elapsed_ / duration);
}

void HitFlash::OnDisable() { Settle(); }

// The overlay fades evenly; the number swells and settles on one arch.
pf::SpriteRenderer* HitFlash::OverlayPicture() {
  if (pictureOf_ != overlay || pictureLookup_ != pf::Scene::lookupVersion()) {
    picture_ = overlay ? overlay->GetComponent<pf::SpriteRenderer>() : nullptr;
    pictureOf_ = overlay;
    pictureLookup_ = pf::Scene::lookupVersion();
  }
  return picture_;
}

void HitFlash::Pose(float t) {
  if (pf::SpriteRenderer* picture = OverlayPicture()) {
    picture->color = flashColor;
    picture->color.a = strength * std::ceil((1 - t) * kFadeSteps) / kFadeSteps;
  }
  if (!number_ || !pop_) return;
  const float size = 1 + (numberPop - 1) * std::sin(std::numbers::pi_v<float> * t);
  number_->gameObject().SetLocalScale(
      {numberScale_.x * size, numberScale_.y * size, numberScale_.z});
}

void HitFlash::Settle() {
  if (!playing_) return;
  playing_ = false;
  if (overlay) overlay->SetActive(false);
  ReleaseNumber();
}

void HitFlash::ReleaseNumber() {
  if (number_) number_->gameObject().SetLocalScale(numberScale_);
  number_ = nullptr;
}
