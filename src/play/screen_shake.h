#pragma once
// A subtle shake of the play field's camera on a row or column blast and,
// a little stronger, on a board clear; none with motion reduced. On the
// camera with its ScaleCamera, whose fitted place it offsets: the offset is
// a fixed, fading wobble, so the same frames always show the same shake.
#include "core/game_enums.h"
#include "platform/component.h"
#include "platform/math.h"

class ScreenShake : public pf::ComponentOf<ScreenShake> {
 public:
  float amplitude = 0.06f;  // world units at the start of a blast's shake
  float duration = 0.25f;   // game seconds
  float frequency = 28;     // wobbles a second
  float clearStrength = 2;  // a clear shakes this many times a blast's amplitude

  template <class F>
  static void Fields(F& f) {
    f.Field("amplitude", &ScreenShake::amplitude);
    f.Field("duration", &ScreenShake::duration);
    f.Field("frequency", &ScreenShake::frequency);
    f.Field("clearStrength", &ScreenShake::clearStrength);
  }

  // A new shake replaces a weaker one still running.
  void Shake(float strength);
  void OnBlast(pf::Vec3 at, BlockType kind);
  void OnBoardCleared();
  // The camera's offset from its fitted place now.
  pf::Vec2 offset() const { return offset_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply(pf::Vec2 offset);

  float strength_ = 0;
  float elapsed_ = 0;
  pf::Vec2 offset_{};
};
