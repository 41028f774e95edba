#include "achievements/view_un_lock_achievement.h"

#include "achievements/view_achievement_item.h"
#include "platform/component_registry.h"
#include "platform/time.h"
#include "ui/view_move.h"

template <class F>
void ViewUnLockAchievement::Fields(F& f) {
  f.Field("uiAch", &ViewUnLockAchievement::uiAch);
  f.Field("rect", &ViewUnLockAchievement::rect);
  f.Field("speed", &ViewUnLockAchievement::speed);
  f.Field("target", &ViewUnLockAchievement::target);
  f.Field("target2", &ViewUnLockAchievement::target2);
}

PF_REGISTER_COMPONENT(ViewUnLockAchievement)

namespace {

// The step is taken from the frame that shows the banner; a frame without
// game time (the first one, or a paused one) would give a step of 0 and a
// banner that never moves, so such a frame counts as one fixed step.
float FrameSeconds() {
  const float seconds = pf::DeltaTime();
  return seconds > 0 ? seconds : pf::kFixedDeltaTime;
}

}  // namespace

void ViewUnLockAchievement::Show(const AchievementItem& ach,
                                 const std::shared_ptr<pf::Sprite>& sp) {
  if (uiAch) uiAch->RefResh(ach, sp);
  gameObject().SetActive(true);
  StartRoutine(SlideInAndOut());
}

pf::Routine ViewUnLockAchievement::SlideInAndOut() {
  gameObject().SetAsLastSibling();
  const float step = speed * FrameSeconds();
  if (rect) {
    pf::GameObject& moving = rect->gameObject();
    while (rect->anchoredPosition().y > kShownAnchoredY) {
      moving.SetLocalPosition(MoveTowards(moving.localPosition(), target, step));
      co_await pf::NextFixedStep{};
    }
    co_await pf::WaitSeconds{kShowSeconds};
    while (rect->anchoredPosition().y < kGoneAnchoredY) {
      moving.SetLocalPosition(MoveTowards(moving.localPosition(), target2, step));
      co_await pf::NextFixedStep{};
    }
  }
  gameObject().SetActive(false);
}
