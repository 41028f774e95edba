#pragma once
// The answer of a block to a hit, on the visual of each block kind: for a
// moment the block's picture turns toward `flashColor` and its number pops
// up and settles. With motion reduced only the colour changes.
//
// The cell plays it after each life it loses (a ball or a blast) with the
// colour of its new life, so a second hit during a flash starts it again
// from the new colour. The pictures are the cell's own, children of this
// visual; hiding the visual (a break, a change of kind) ends the flash.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"

class HitFlash : public pf::ComponentOf<HitFlash> {
 public:
  float duration = 0.12f;            // game seconds
  pf::Color flashColor{1, 1, 1, 1};  // the colour the picture turns toward
  float strength = 0.6f;             // how far it turns at the hit (0..1)
  float numberPop = 1.3f;            // the number's size at the top of its pop

  template <class F>
  static void Fields(F& f) {
    f.Field("duration", &HitFlash::duration);
    f.Field("flashColor", &HitFlash::flashColor);
    f.Field("strength", &HitFlash::strength);
    f.Field("numberPop", &HitFlash::numberPop);
  }

  // picture: the block's sprite, base: the colour it keeps; number: the
  // life text (may be null), at its resting scale now.
  void Play(pf::SpriteRenderer* picture, pf::Color base, pf::TextMesh* number);
  bool IsPlaying() const { return picture_ != nullptr; }
  // Ends a flash at once: the picture's base colour, the number's resting
  // scale. The cell settles it before it changes the number.
  void Settle();

  void Update() override;
  void OnDisable() override;

 private:
  void Pose(float t);

  pf::SpriteRenderer* picture_ = nullptr;
  pf::TextMesh* number_ = nullptr;
  pf::Color base_{};
  pf::Vec3 numberScale_{1, 1, 1};
  bool pop_ = false;
  float elapsed_ = 0;
};
