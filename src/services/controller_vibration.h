#pragma once
// The phone's answer to the board: a light vibration when a block breaks and
// a stronger one when a blast goes off, sent through the services bridge
// (ControllerSDK::Vibrates). Off with the effect sounds: nothing is sent
// while ControllerSound::EffectsOn() is false. Lengths and strengths are
// scene data.
//
// A vibration is not followed by one no stronger than it sooner than
// `spacingMilliseconds` (or its own length, if longer) after it started, in
// real time: a volley breaking block after block then stays a buzz the motor
// can render instead of a call per block. A stronger one (a blast during a
// break's) goes at once.
#include <cstdint>

#include "core/game_enums.h"
#include "platform/component.h"
#include "platform/math.h"

class ControllerVibration : public pf::ComponentOf<ControllerVibration> {
 public:
  std::int32_t breakMilliseconds = 15;
  std::int32_t breakStrength = 80;  // 1 light .. 255 the strongest
  std::int32_t blastMilliseconds = 40;
  std::int32_t blastStrength = 255;
  std::int32_t spacingMilliseconds = 80;

  template <class F>
  static void Fields(F& f) {
    f.Field("breakMilliseconds", &ControllerVibration::breakMilliseconds);
    f.Field("breakStrength", &ControllerVibration::breakStrength);
    f.Field("blastMilliseconds", &ControllerVibration::blastMilliseconds);
    f.Field("blastStrength", &ControllerVibration::blastStrength);
    f.Field("spacingMilliseconds", &ControllerVibration::spacingMilliseconds);
  }

  // Listens to the event hub's OnBlockBroken and OnBlast while enabled.
  void OnEnable() override;
  void OnDisable() override;

  void OnBlockBroken(pf::Vec3 at);
  void OnBlast(pf::Vec3 at, BlockType kind);

 private:
  void Vibrate(std::int32_t milliseconds, std::int32_t strength);

  double quietAt_ = 0;  // real seconds: a vibration no stronger than the last waits until then
  std::int32_t lastStrength_ = 0;
};
