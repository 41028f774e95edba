#pragma once
// The play field of the game scene with the game's UI: the canvas with the
// view manager (Game/Canvas) and the real screens under assets/View, the
// bridge and the rewarded-video offers. Taps go through the pointer, so a
// test presses what a player would.
#include <gtest/gtest.h>

#include "platform/prefab.h"
#include "platform/ui.h"
#include "play/controller_ad.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"
#include "unit/balls/volley_scene_env.h"
#include "unit/ui/screen_test_base.h"

namespace services_test {

class ScreenTest : public screen_test::ScreenTestBase<game_test::VolleySceneTest> {
 protected:
  void SetUp() override {
    pf::InstallUiSystem(engine());
    input->SetScreenSize({540, 960});
    BuildPlayField();
    AddControllers<ControllerSound>();
    ASSERT_NE(pf::InstantiatePrefab("Game/Canvas"), nullptr);
    views = ControllerView::Instance();
    sdk = ControllerSDK::Instance();
    ads = Single<ControllerAD>::Instance();
    StartNewGame();
  }

  ControllerSDK* sdk = nullptr;
  ControllerAD* ads = nullptr;
};

}  // namespace services_test
