#include "board/beam_sweep.h"

#include <algorithm>
#include <cmath>

#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(BeamSweep)

namespace {
// Fades and sweeps in steps every beam shares: a sprite's texture is made
// per tint and size.
constexpr float kSteps = 8;
}  // namespace

void BeamSweep::Awake() { picture_ = gameObject().GetComponent<pf::SpriteRenderer>(); }

void BeamSweep::Play() {
  if (!playing_) across_ = gameObject().localPosition();
  playing_ = true;
  moving_ = !MotionReduced();
  elapsed_ = 0;
  Pose();
}

void BeamSweep::Update() {
  if (!playing_) return;
  elapsed_ += pf::DeltaTime();
  Pose();
  if (elapsed_ >= sweep + fade) playing_ = false;
}

// A beam hidden mid-sweep (the item went at the board step) is left whole
// and dark, as a new item of the kind expects it.
void BeamSweep::OnDisable() {
  if (!playing_) return;
  elapsed_ = sweep + fade;
  Pose();
  playing_ = false;
}

// Both ends move out from the item at the speed that has them reach the
// board's edges together: the beam's centre goes from the item to the
// board's centre while its length grows from nothing to the whole board.
void BeamSweep::Pose() {
  // In steps too: a picture of a new width is a new texture.
  reach_ =
      moving_ && sweep > 0 ? std::min(1.0f, std::ceil(elapsed_ / sweep * kSteps) / kSteps) : 1.0f;
  gameObject().SetLocalPosition(across_ * reach_);
  gameObject().SetLocalScale(horizontal ? pf::Vec3{reach_, 1, 1} : pf::Vec3{1, reach_, 1});
  if (!picture_) return;
  const float faded = fade > 0 ? std::clamp((elapsed_ - sweep) / fade, 0.0f, 1.0f) : 1.0f;
  picture_->color.a = peakAlpha * std::ceil((1 - faded) * kSteps) / kSteps;
}
