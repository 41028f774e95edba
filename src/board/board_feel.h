#pragma once
// The board's answers that are not a cell's own: a small pop where an item
// was caught (a pool of pops used in turn, made once) and the celebration
// when the board is cleared. On the board object, one per scene.
#include <vector>

#include "core/single.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

// Reached through Single<BoardFeel> while it lives; null in scenes without one.
class BoardFeel : public pf::ComponentOf<BoardFeel> {
 public:
  pf::GameObject* itemPop = nullptr;      // template of the pop, copied poolSize times
  pf::GameObject* celebration = nullptr;  // shown at the board's centre on a clear
  int poolSize = 6;
  pf::Vec3 boardCentre{4, 4.5f, 0};

  template <class F>
  static void Fields(F& f) {
    f.Field("itemPop", &BoardFeel::itemPop);
    f.Field("celebration", &BoardFeel::celebration);
    f.Field("poolSize", &BoardFeel::poolSize);
    f.Field("boardCentre", &BoardFeel::boardCentre);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // An item caught at this world position.
  void PopItem(pf::Vec3 at);
  void Celebrate();

  const std::vector<pf::GameObject*>& pops() const { return pops_; }

 private:
  static void Replay(pf::GameObject& effect, pf::Vec3 at);

  std::vector<pf::GameObject*> pops_;
  std::size_t next_ = 0;
};
