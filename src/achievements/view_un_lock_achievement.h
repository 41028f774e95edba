#pragma once
// The unlock banner: the row of the achievement just unlocked slides in from
// above, stays 2 s and slides away, over whatever is on screen. Visible only
// while it moves. It is not put back between runs: each starts from where
// the last one ended. The scene puts it in a clipping slot just below the
// in-game top bar, so it comes out from under the bar and never covers the
// pause button, the levels or the coins.
//
// The rectangle moves by local position and stops by anchored position, so
// its anchors must make the local origin an anchored y of -300 or less and
// target2 one of 100 or more.
#include <memory>

#include "achievements/achievement_item.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/ui.h"

class ViewAchievementItem;

class ViewUnLockAchievement : public pf::ComponentOf<ViewUnLockAchievement> {
 public:
  // The motion ends once the rectangle is this far in (below) or out (above).
  static constexpr float kShownAnchoredY = -300;
  static constexpr float kGoneAnchoredY = 100;
  static constexpr float kShowSeconds = 2;

  ViewAchievementItem* uiAch = nullptr;
  pf::RectTransform* rect = nullptr;
  float speed = 1500;
  pf::Vec3 target{0, 0, 0};
  pf::Vec3 target2{0, 1400, 0};

  template <class F>
  static void Fields(F& f);

  // Shows ach (with picture sp, when given) and runs the banner.
  void Show(const AchievementItem& ach, const std::shared_ptr<pf::Sprite>& sp);

 private:
  pf::Routine SlideInAndOut();
};
