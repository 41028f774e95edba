#pragma once
// The short burst where a block breaks: every child (a shard picture) flies
// out from the centre along its own starting direction while it shrinks and
// fades. Plays each time the object is shown.
//
// While "reduce motion" is on a burst shows its shards spread out and still:
// they only fade, as a flash only changes colour.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class BreakBurst : public pf::ComponentOf<BreakBurst> {
 public:
  float duration = 0.35f;  // game seconds
  float distance = 0.6f;   // world units a shard travels

  template <class F>
  static void Fields(F& f) {
    f.Field("duration", &BreakBurst::duration);
    f.Field("distance", &BreakBurst::distance);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float elapsed() const { return elapsed_; }

 private:
  void Pose(float t);

  struct Shard {
    pf::GameObject* object;
    pf::Vec2 direction;  // unit vector from the centre
    pf::Color color;     // as authored
  };
  std::vector<Shard> shards_;
  float elapsed_ = 0;
  bool still_ = false;
};
