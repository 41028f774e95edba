#pragma once
// The play field of the game scene with the in-game screen over it: the
// volley scene, the UI system on a 540 x 960 window unless a test sets
// another before SetUp (half the reference layout, so pixels and layout
// units differ), the camera fitted to the window as the game fits it, the
// game's UI root with its view manager, the shipped localisation table in
// English, and a new game at level 1 with v_GameMain shown.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefab.h"
#include "platform/ui.h"
#include "play/view_game_main.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/screen_fit.h"
#include "unit/balls/volley_scene_env.h"
#include "unit/ui/screen_test_base.h"

namespace game_test {

class GameMainScreenTest : public screen_test::ScreenTestBase<VolleySceneTest> {
 protected:
  void SetUp() override {
    pf::InstallUiSystem(engine());
    input->SetScreenSize(window);
    BuildPlayField();
    AddControllers<ControllerSound>();
    turn->cameraMain->gameObject().AddComponent<ScaleCamera>();
    pf::GameObject* words = scene().CreateObject("LocalController");
    words->AddComponent<LocalController>()->lType = LType::english;
    ASSERT_NE(pf::InstantiatePrefab("Game/Canvas"), nullptr);
    views = ControllerView::Instance();
    StartNewGame();
    views->ShowUI(ViewType::v_GameMain, true, true);
    screen = Screen<ViewGameMain>(ViewType::v_GameMain);
    ASSERT_NE(screen, nullptr);
    Frames(1);
  }

  const std::string& Counter() const { return screen->txtMoney->text; }
  bool Shown(const pf::GameObject* object) const { return object->activeSelf(); }
  pf::Color Face(const pf::GameObject* button) const {
    return button->Find("Image")->GetComponent<pf::Image>()->color;
  }
  // Where a UI object's pivot is on the window, in pixels.
  static pf::Vec2 PixelOf(const pf::GameObject* object) { return object->position().xy(); }

  pf::Vec2 window{540, 960};
  ViewGameMain* screen = nullptr;
};

}  // namespace game_test
