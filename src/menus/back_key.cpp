/*
 * Polls for Escape every frame and offers a press first to the two overlays, then to the front
 * screen, stopping at the first that takes it. One press thus closes at most one layer.
 */
#include "menus/back_key.h"

#include "achievements/achievement_controller.h"
#include "achievements/view_achievement.h"
#include "platform/component_registry.h"
#include "platform/input.h"
#include "promo/quorvel_push.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"

PF_REGISTER_COMPONENT(BackKey)

namespace {

// Accepts null, and an object under an inactive parent counts as hidden.
bool Shown(const pf::GameObject* o) { return o && o->activeInHierarchy(); }

// The promotion picture and the achievement list have canvases of their own,
// drawn above every screen of the view manager (the picture topmost).
bool ClosedAboveTheScreens() {
  if (QuorvelPush* promo = Single<QuorvelPush>::Instance(); promo && Shown(promo->pushgo)) {
    promo->OnClose();
    return true;
  }
  const AchievementController* tracker = Single<AchievementController>::Instance();
  if (tracker && tracker->achievementList && Shown(&tracker->achievementList->gameObject())) {
    tracker->achievementList->OnBack();
    return true;
  }
  return false;
}

}  // namespace

ViewBase* BackKey::FrontScreen() {
  ControllerView* views = ControllerView::Instance();
  if (!views) return nullptr;
  ViewBase* front = nullptr;
  // The highest sibling index wins: among 2, 5 and 3 the screen at 5 is chosen. Sibling indexes
  // are only comparable under one parent, so the screens must share theirs.
  for (auto& [type, screen] : views->dicUI)
    if (screen->Active() &&
        (!front || screen->gameObject().siblingIndex() > front->gameObject().siblingIndex()))
      front = screen;
  return front;
}

void BackKey::Update() {
  if (!pf::KeyWentDown(pf::Key::Escape)) return;
  if (ClosedAboveTheScreens()) return;
  ControllerView* views = ControllerView::Instance();
  // A press during a screen change is dropped, not kept for later. The overlays were tried before
  // this check, so they still close during a change.
  if (!views || views->showUI) return;
  if (ViewBase* front = FrontScreen()) front->OnBack();
}
