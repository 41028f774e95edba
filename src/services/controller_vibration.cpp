/*
 * Turns block and blast events from the hub into vibration requests to the services bridge. Both
 * handlers go through Vibrate, which drops a request during the quiet time unless it is stronger
 * than the last one sent.
 */
#include "services/controller_vibration.h"

#include <algorithm>

#include "core/controller_message.h"
#include "platform/component_registry.h"
#include "platform/time.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"

PF_REGISTER_COMPONENT(ControllerVibration)

void ControllerVibration::OnEnable() {
  if (ControllerMessage* hub = ControllerMessage::Instance()) {
    hub->OnBlockBroken.Subscribe(this, &ControllerVibration::OnBlockBroken);
    hub->OnBlast.Subscribe(this, &ControllerVibration::OnBlast);
  }
}

void ControllerVibration::OnDisable() {
  if (ControllerMessage* hub = ControllerMessage::Existing()) {
    hub->OnBlockBroken.Unsubscribe(this, &ControllerVibration::OnBlockBroken);
    hub->OnBlast.Unsubscribe(this, &ControllerVibration::OnBlast);
  }
}

void ControllerVibration::OnBlockBroken(pf::Vec3) { Vibrate(breakMilliseconds, breakStrength); }

void ControllerVibration::OnBlast(pf::Vec3, BlockType) {
  Vibrate(blastMilliseconds, blastStrength);
}

void ControllerVibration::Vibrate(std::int32_t milliseconds, std::int32_t strength) {
  if (!ControllerSound::EffectsOn()) return;
  const double now = pf::RealTimeSinceStart();
  // After a break sent at 10.00 s (15 ms, spacing 80 ms) the quiet time ends at 10.08. Another
  // break at 10.05 is dropped, while a blast passes because 255 exceeds 80.
  if (now < quietAt_ && strength <= lastStrength_) return;
  ControllerSDK* sdk = ControllerSDK::Instance();
  if (!sdk) return;
  sdk->Vibrates(milliseconds, strength);
  // Updated only after sending, so dropped requests don't extend the quiet time.
  quietAt_ = now + std::max(milliseconds, spacingMilliseconds) / 1000.0;
  lastStrength_ = strength;
}
