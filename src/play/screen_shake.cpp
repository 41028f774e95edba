/*
 * Turns blast and board-clear events into a fading camera offset. The handlers only set a strength
 * and restart the clock; Update then works out each frame's offset, and Apply hands it to the
 * ScaleCamera on the same object, if there is one.
 */
#include "play/screen_shake.h"

#include <cmath>
#include <numbers>

#include "core/controller_message.h"
#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "ui/screen_fit.h"

PF_REGISTER_COMPONENT(ScreenShake)

void ScreenShake::OnEnable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Instance()) {
    hub->OnBlast.Subscribe(this, &ScreenShake::OnBlast);
    hub->OnBoardCleared.Subscribe(this, &ScreenShake::OnBoardCleared);
  }
}

void ScreenShake::OnDisable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Existing()) {
    hub->OnBlast.Unsubscribe(this, &ScreenShake::OnBlast);
    hub->OnBoardCleared.Unsubscribe(this, &ScreenShake::OnBoardCleared);
  }
  strength_ = 0;
  // Clears the last offset, which would otherwise stay on the camera.
  Apply({});
}

void ScreenShake::OnBlast(pf::Vec3, BlockType) { Shake(1); }

void ScreenShake::OnBoardCleared() { Shake(clearStrength); }

void ScreenShake::Shake(float strength) {
  if (MotionReduced()) return;
  const bool running = strength_ > 0 && elapsed_ < duration;
  // Weighs what is left of the running shake, not its starting strength. With clearStrength 2 and
  // duration 0.25, a clear is down to 1.2 after 0.1 seconds and still beats a blast; at 0.15 it is
  // 0.8 and the blast takes over.
  if (running && strength_ * (1 - elapsed_ / duration) > strength) return;
  strength_ = strength;
  elapsed_ = 0;
}

// Two wobbles out of step, so the field shakes around, not along a line.
void ScreenShake::Update() {
  if (strength_ <= 0) return;
  elapsed_ += pf::DeltaTime();
  if (elapsed_ >= duration || MotionReduced()) {
    strength_ = 0;
    Apply({});
    return;
  }
  const float fade = 1 - elapsed_ / duration;
  const float phase = 2 * std::numbers::pi_v<float> * frequency * elapsed_;
  const float size = amplitude * strength_ * fade;
  Apply({size * std::sin(phase), size * std::cos(phase * 1.3f)});
}

void ScreenShake::Apply(pf::Vec2 offset) {
  offset_ = offset;
  if (auto* fit = gameObject().GetComponent<ScaleCamera>()) fit->shake = offset;
}
