#pragma once
// The play field of the game scene with the game's UI: the canvas with the
// view manager (Game/Canvas) and the real screens under assets/View, the
// bridge and the rewarded-video offers. Taps go through the pointer, so a
// test presses what a player would.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefab.h"
#include "platform/ui.h"
#include "services/controller_ad.h"
#include "services/controller_sdk.h"
#include "ui/contriller_view.h"
#include "ui/view_base.h"
#include "unit/balls/volley_scene_env.h"

namespace services_test {

class ScreenTest : public game_test::VolleySceneTest {
 protected:
  void SetUp() override {
    pf::InstallUiSystem(engine());
    input->SetScreenSize({540, 960});
    BuildScene();
    ASSERT_NE(pf::InstantiatePrefab("Game/Canvas"), nullptr);
    views = ContrillerView::Instance();
    sdk = ControllerSDK::Instance();
    ads = ControllerAD::Instance();
    StartNewGame();
  }

  // Presses and releases at the middle of the front-most visible widget of
  // that name; false when there is none.
  bool Tap(const std::string& name) {
    pf::ScreenRect rect;
    if (!pf::TopmostVisibleWidgetNamed(name, &rect)) return false;
    const pf::Vec2 at{rect.x + rect.w / 2, rect.y + rect.h / 2};
    input->QueuePointerDown(at);
    Frame();
    input->QueuePointerUp(at);
    Frame();
    return true;
  }
  bool Visible(ViewType type) const {
    ViewBase* screen = views->Registered(type);
    return screen && screen->Active();
  }
  template <class T>
  T* Screen(ViewType type) const {
    return dynamic_cast<T*>(views->Registered(type));
  }
  void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  int CountOf(const std::string& event) const {
    int n = 0;
    for (const std::string& e : plugin.Events()) n += e == event;
    return n;
  }

  ContrillerView* views = nullptr;
  ControllerSDK* sdk = nullptr;
  ControllerAD* ads = nullptr;
};

}  // namespace services_test
