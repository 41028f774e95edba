#pragma once
// The view manager: every screen and pop-up of the game, each made from its
// resource "View/<type name>" on its first request and kept, hidden, for the
// rest of the run. Main screens change behind the fade overlay; pop-ups
// show and hide at once. Reached through Single<ControllerView>.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/single.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "ui/view_type.h"

namespace pf {
class ScreenFade;
}
class ViewBase;
class ViewMessagebox;

class ControllerView : public pf::ComponentOf<ControllerView, Single<ControllerView>> {
 public:
  using ViewType = ::ViewType;

  std::map<ViewType, ViewBase*> dicUI;
  std::string ResPath = "View/";
  pf::GameObject* UIRoots = nullptr;
  ViewMessagebox* msgBox = nullptr;
  bool showUI = false;
  pf::ScreenFade* screenFadeTexture = nullptr;
  float fadeInDuration = 0.35f;
  float fadeOutDuration = 0.45f;
  float fadeInAlpha = 0;
  float fadeOutAlpha = 1;

  template <class F>
  static void Fields(F& f) {
    f.Field("UIRoots", &ControllerView::UIRoots);
    f.Field("screenFadeTexture", &ControllerView::screenFadeTexture);
    f.Field("fadeInDuration", &ControllerView::fadeInDuration);
    f.Field("fadeOutDuration", &ControllerView::fadeOutDuration);
    f.Field("fadeInAlpha", &ControllerView::fadeInAlpha);
    f.Field("fadeOutAlpha", &ControllerView::fadeOutAlpha);
  }

  ControllerView() = default;
  // The registry and the screens belong to the scene they were made in.
  ControllerView(const ControllerView& other);

  // Makes type the main screen: behind the fade (now false) or at once.
  void ShowUI(ViewType type, bool HideOther, bool now);
  // Shows or hides a pop-up over whatever is visible.
  void ShowPop(ViewType type, bool active);
  // The yes/no message box; OnClick gets true for "yes", false for "no".
  void ShowMessageBox(const std::string& msg, std::function<void(bool)> OnClick);
  void LoadView(ViewType uiType);
  void ClearUI(ViewType type);
  void StartGame();
  void MainView();
  void PauseGame(bool pause);
  void LoadUI(ViewType) {}
  void TakePhoto() {}

  // Also answers the hub's OnAdTestRequested with the ad test pop-up.
  void Awake() override;
  void OnDestroy() override;

  // The registered screen of type, or nullptr.
  ViewBase* Registered(ViewType type) const;
  // The start-up check: loads every screen the game can show (each type with
  // a registered class) and answers, per screen that cannot be loaded,
  // "cannot show v_X: why". A screen missing later would leave the game in a
  // state that nothing on screen lets the player leave.
  std::vector<std::string> LoadAllScreens();

 private:
  void ShowAdTest();
  pf::Routine ShowUISync(ViewType type, bool HideOther);
  pf::Routine ShowPopSync(ViewType type, bool active);
  void ShowUIMain(ViewType type, bool HideOther);
  void FadeOut();
  void FadeIn();
  void RaiseOverlay();
  // Registered, or nullptr after the one error line saying why not.
  ViewBase* ScreenToShow(ViewType type);
  std::string CannotShow(ViewType type) const;
  void ReportOpened(ViewType type);

  // Why a type could not be loaded, so later requests say it without retrying.
  std::map<ViewType, std::string> unavailable_;
};
