#pragma once
// The answer of a block to a hit, on the visual of each block kind: for a
// moment a white copy of the block's picture (`overlay`, a hidden child)
// lies over it and fades, and its number pops up and settles. With motion
// reduced only the colour changes.
//
// The overlay keeps the block's own picture untouched: every flashing block
// of a kind shares the overlay's few tints, where tinting the block itself
// would make a texture for every life's colour at every step of the fade.
//
// The cell plays it after each life it loses (a ball or a blast), so a
// second hit during a flash starts it again; the cell settles it before it
// changes the number. Hiding the visual (a break, a change of kind) ends it.
#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/render.h"

class HitFlash : public pf::ComponentOf<HitFlash> {
 public:
  pf::GameObject* overlay = nullptr;  // the white copy of the picture
  float duration = 0.12f;             // game seconds
  pf::Color flashColor{1, 1, 1, 1};   // the overlay's colour at the hit...
  float strength = 0.6f;              // ...and its opacity then (0..1)
  float numberPop = 1.3f;             // the number's size at the top of its pop

  template <class F>
  static void Fields(F& f) {
    f.Field("overlay", &HitFlash::overlay);
    f.Field("duration", &HitFlash::duration);
    f.Field("flashColor", &HitFlash::flashColor);
    f.Field("strength", &HitFlash::strength);
    f.Field("numberPop", &HitFlash::numberPop);
  }

  // number: the life text (may be null), at its resting scale now.
  void Play(pf::TextMesh* number);
  bool IsPlaying() const { return playing_; }
  // Ends a flash at once: the overlay hidden, the number at its resting scale.
  void Settle();
  // The number at its resting scale and no longer posed; the overlay stays
  // as it is, for a Play that follows at once.
  void ReleaseNumber();

  void Update() override;
  void OnDisable() override;

 private:
  void Pose(float t);
  // The overlay's picture, searched again only when the overlay or the
  // scene's lookups changed: a storm poses hundreds of flashes a second.
  pf::SpriteRenderer* OverlayPicture();

  pf::SpriteRenderer* picture_ = nullptr;
  const pf::GameObject* pictureOf_ = nullptr;
  std::uint64_t pictureLookup_ = ~std::uint64_t{0};
  pf::TextMesh* number_ = nullptr;
  pf::Vec3 numberScale_{1, 1, 1};
  bool playing_ = false;
  bool pop_ = false;
  float elapsed_ = 0;
};
