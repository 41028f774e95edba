// The timed parts of the view manager: the main-screen transition behind
// the fade overlay and the pop-up routine that waits for it.
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"

pf::Routine ControllerView::ShowUISync(ViewType type, bool HideOther) {
  showUI = true;
  RaiseOverlay();
  FadeOut();
  co_await pf::WaitSeconds{0.5f};
  ShowUIMain(type, HideOther);
  RaiseOverlay();
  co_await pf::WaitSeconds{0.5f};
  FadeIn();
  showUI = false;
}

pf::Routine ControllerView::ShowPopSync(ViewType type, bool active) {
  // A pop-up lands above the screen a running transition brings. A paused
  // game holds that transition, so the pop-up asked for then (the pause
  // pop-up itself) shows at once: waiting would freeze the game for good.
  if (showUI) {
    const double until = pf::GameTime() + 1.0;
    co_await pf::WaitUntil{[until] { return pf::GameTime() >= until || pf::TimeScale() == 0; }};
  }
  if (active) ReportOpened(type);
  ViewBase* screen = ScreenToShow(type);
  if (!screen || screen->Active() == active) co_return;
  if (active)
    screen->Show();
  else
    screen->Hide();
  screen->gameObject().SetAsLastSibling();
}

void ControllerView::ShowUIMain(ViewType type, bool HideOther) {
  ReportOpened(type);
  if (!dicUI.contains(type)) LoadView(type);
  ViewBase* screen = ScreenToShow(type);
  if (!screen) return;
  screen->Show();
  screen->gameObject().SetAsLastSibling();
  if (!HideOther) return;
  for (auto& [otherType, other] : dicUI)
    if (other != screen && other->Active()) other->Hide();
}

void ControllerView::RaiseOverlay() {
  if (!screenFadeTexture) return;
  screenFadeTexture->gameObject().SetAsLastSibling();
  screenFadeTexture->gameObject().SetActive(true);
}

void ControllerView::FadeOut() {
  if (screenFadeTexture) screenFadeTexture->FadeTo(fadeOutAlpha, fadeOutDuration);
}

void ControllerView::FadeIn() {
  if (screenFadeTexture) screenFadeTexture->FadeTo(fadeInAlpha, fadeInDuration);
}
