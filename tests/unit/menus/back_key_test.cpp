// The back key goes to the front-most screen only, and waits while a main
// screen changes behind the fade.
#include "menus/back_key.h"

#include <gtest/gtest.h>

#include "menus/view_pause.h"
#include "menus/view_set.h"
#include "unit/menus/menu_test_env.h"

namespace {

class BackKeyTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    scene().CreateObject("BackKey")->AddComponent<BackKey>();
  }
  void Back() {
    input->QueueKey(pf::Key::Escape);
    Frame();
  }
};

TEST_F(BackKeyTest, ClosesOnlyTheFrontMostPopUp) {
  Open<ViewSet>(ViewType::v_Set);
  turn->mPauseGame(true);
  Open<ViewPause>(ViewType::v_Pause);
  Back();  // the pause pop-up was shown last: it continues the game
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_TRUE(Visible(ViewType::v_Set));
  Back();
  EXPECT_FALSE(Visible(ViewType::v_Set));
}

TEST_F(BackKeyTest, WaitsWhileAMainScreenChanges) {
  Open<ViewSet>(ViewType::v_Set);
  views->showUI = true;
  Back();
  EXPECT_TRUE(Visible(ViewType::v_Set));
  views->showUI = false;
  Back();
  EXPECT_FALSE(Visible(ViewType::v_Set));
}

}  // namespace
