#pragma once
// The beam of a row or column blast, on the "effect" child of the blast's
// visual (a picture across the whole board, centred on the board): each
// touch lights it at the item and sweeps it out to both edges of the board,
// then it fades. With motion reduced it lights the whole row at once and
// only fades.
#include "platform/component.h"
#include "platform/math.h"

namespace pf {
class SpriteRenderer;
}

class BeamSweep : public pf::ComponentOf<BeamSweep> {
 public:
  float sweep = 0.12f;  // game seconds to reach the edges
  float fade = 0.25f;   // game seconds to fade out after that
  float peakAlpha = 0.8f;
  bool horizontal = true;  // a row blast; false for a column

  template <class F>
  static void Fields(F& f) {
    f.Field("sweep", &BeamSweep::sweep);
    f.Field("fade", &BeamSweep::fade);
    f.Field("peakAlpha", &BeamSweep::peakAlpha);
    f.Field("horizontal", &BeamSweep::horizontal);
  }

  // Lights the beam from the item (the visual's origin); the beam's own
  // place, across the board, is where the cell put it.
  void Play();
  bool IsPlaying() const { return playing_; }
  // 0 at the item to 1 across the whole board.
  float reach() const { return reach_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Pose();

  pf::SpriteRenderer* picture_ = nullptr;
  pf::Vec3 across_{};  // the beam's resting place, centred on the board
  bool playing_ = false;
  bool moving_ = true;
  float elapsed_ = 0;
  float reach_ = 1;
};
