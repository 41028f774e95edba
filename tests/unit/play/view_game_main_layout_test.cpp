// The in-game screen's layout keeps the play field clear on every screen
// shape the camera fits: its bars end above the board's top row and below
// the launch line, its controls sit inside the bars, and coins start where
// the caught item is.
#include <gtest/gtest.h>

#include <string>

#include "platform/render.h"
#include "unit/play/game_main_screen_env.h"

namespace {

using game_test::GameMainScreenTest;

// The top of the board's top row, and the ground line below the launch point.
constexpr float kFieldTop = 8.5f;
constexpr float kFieldBottom = 0.3f;

struct Window {
  const char* name;
  pf::Vec2 size;
};

class GameMainLayoutTest : public GameMainScreenTest, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    window = GetParam().size;
    GameMainScreenTest::SetUp();
  }
  pf::ScreenRect Bounds(const char* path) const {
    return screen->gameObject().Find(path)->GetComponent<pf::RectTransform>()->ScreenBounds();
  }
  float FieldPixelY(float worldY) const {
    return turn->cameraMain->WorldToScreenPoint({4, worldY, 0}).y;
  }
};

TEST_P(GameMainLayoutTest, TheBarsAndTheirControlsLeaveThePlayFieldClear) {
  const pf::ScreenRect top = Bounds("Image/topbar");
  const pf::ScreenRect bottom = Bounds("Image/bottombar");
  EXPECT_GE(top.y, FieldPixelY(kFieldTop));
  EXPECT_LE(bottom.y + bottom.h, FieldPixelY(kFieldBottom));
  EXPECT_NEAR(top.y + top.h, window.y, 0.5f);
  EXPECT_NEAR(bottom.y, 0, 0.5f);
  for (const char* path : {"Image/pause", "Image/money", "Image/Level", "Image/Top_local/score"}) {
    const pf::ScreenRect r = Bounds(path);
    EXPECT_GE(r.y, top.y - 0.5f) << path;
    EXPECT_LE(r.y + r.h, window.y + 0.5f) << path;
  }
  for (const char* path : {"Image/btnspeed", "Image/btnCollected", "time"}) {
    const pf::ScreenRect r = Bounds(path);
    EXPECT_LE(r.y + r.h, bottom.y + bottom.h + 0.5f) << path;
    EXPECT_GE(r.y, -0.5f) << path;
  }
  for (const char* path : {"Image/pause", "Image/money", "Image/btnspeed", "Image/btnCollected"}) {
    const pf::ScreenRect r = Bounds(path);
    EXPECT_GE(r.x, -0.5f) << path;
    EXPECT_LE(r.x + r.w, window.x + 0.5f) << path;
  }
}

// The speed word stands above its price before the paid step, and alone in
// the button's middle at the free steps.
TEST_P(GameMainLayoutTest, TheSpeedWordIsCentredWhenNoPriceIsShown) {
  hub->OnSpeed.Fire(true);
  Frame();
  const pf::ScreenRect button = Bounds("Image/btnspeed");
  const pf::ScreenRect word = Bounds("Image/btnspeed/Speed");
  ASSERT_FALSE(screen->speedPrice->activeSelf());
  EXPECT_NEAR(word.y + word.h / 2, button.y + button.h / 2, 0.5f);

  record->speedLevel = 2;
  screen->RefreshUI();
  Frame();
  ASSERT_TRUE(screen->speedPrice->activeSelf());
  const pf::ScreenRect priced = Bounds("Image/btnspeed/Speed");
  const pf::ScreenRect price = Bounds("Image/btnspeed/price");
  const float middle = button.y + button.h / 2;
  EXPECT_GT(priced.y + priced.h / 2, middle);
  EXPECT_LT(price.y + price.h / 2, middle);
  EXPECT_LE(priced.y + priced.h, button.y + button.h + 0.5f);
  EXPECT_GE(price.y, button.y - 0.5f);

  record->speedLevel = 3;  // at x4 the next press is free again
  screen->RefreshUI();
  Frame();
  const pf::ScreenRect back = Bounds("Image/btnspeed/Speed");
  EXPECT_NEAR(back.y + back.h / 2, middle, 0.5f);
}

TEST_P(GameMainLayoutTest, ACaughtCoinStartsOnTheItemAndEndsOnTheCoinIcon) {
  const pf::Vec3 item{5, 3, 0};
  hub->OnMoneyA.Fire(item, 1);
  const pf::Vec3 pixel = turn->cameraMain->WorldToScreenPoint(item);
  const pf::Vec3 icon = screen->targetFly->position();
  const pf::Vec3 target = screen->targetMoney->position();
  EXPECT_NEAR(target.x, icon.x, 0.5f);
  EXPECT_NEAR(target.y, icon.y, 0.5f);
  // The flight has taken its first step, a sixth of the way, as it started.
  const pf::Vec3 expected = pf::Lerp(pixel, target, 10.0f / 60);
  const pf::Vec3 coin = screen->lstTxtMoney[0]->position();
  EXPECT_NEAR(coin.x, expected.x, 0.5f);
  EXPECT_NEAR(coin.y, expected.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameMainLayoutTest,
                         ::testing::Values(Window{"Desktop540x960", {540, 960}},
                                           Window{"Tall1080x2160", {1080, 2160}},
                                           Window{"Notched1125x2436", {1125, 2436}},
                                           Window{"Wide768x1024", {768, 1024}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
