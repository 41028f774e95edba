// The unlock banner over the in-game screen, drawn on the screen shapes the
// game fits: while it slides in, rests and slides out, the in-game top bar
// (pause button, best level, level, coins) is drawn exactly as without it,
// and the banner does show, wholly, just below the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "achievements/view_un_lock_achievement.h"
#include "platform/prefab.h"
#include "platform/render.h"
#include "unit/play/game_main_screen_env.h"

namespace {

struct Window {
  const char* name;
  pf::Vec2 size;
};

class BannerOverTheGame : public game_test::GameMainScreenTest,
                          public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    window = GetParam().size;
    render = engine().AddSystem(
        pf::RenderSystem::CreateHeadless(static_cast<int>(window.x), static_cast<int>(window.y)));
    GameMainScreenTest::SetUp();
    pf::GameObject* root = scene().Add(pf::BuildPrefab("Game/Achievements"));
    ASSERT_NE(root, nullptr);
    tracker = root->GetComponent<AchievementController>();
    tracker->LoadData();
    banner = root->Find("Banner")->GetComponent<ViewUnLockAchievement>();
    Frames(1);
    const pf::ScreenRect bar = Bounds(screen->gameObject(), "Image/topbar");
    barBottomRow = static_cast<int>(std::floor(bar.y));
  }

  static pf::ScreenRect Bounds(const pf::GameObject& root, const char* path) {
    return root.Find(path)->GetComponent<pf::RectTransform>()->ScreenBounds();
  }
  // The first pixel row, from the bottom, at which frames a and b differ
  // from row y0 upward; -1 when they agree.
  static int FirstDifferentRow(const pf::FrameImage& a, const pf::FrameImage& b, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < a.width; ++x)
        if (!(a.PixelAt(x, y) == b.PixelAt(x, y))) return y;
    return -1;
  }

  pf::RenderSystem* render = nullptr;
  AchievementController* tracker = nullptr;
  ViewUnLockAchievement* banner = nullptr;
  int barBottomRow = 0;
};

TEST_P(BannerOverTheGame, LeavesTheTopBarUncoveredAndShowsJustBelowIt) {
  tracker->ReportAchievementLevel(20);
  std::vector<pf::FrameImage> during;
  pf::ScreenRect resting;
  for (int frame = 0; banner->gameObject().activeSelf() && frame < 400; ++frame) {
    Frame();
    if (frame % 3 == 0) during.push_back(render->CaptureFrame());
    if (frame == 60) resting = banner->rect->ScreenBounds();  // 1.2 s in: at rest
  }
  ASSERT_FALSE(banner->gameObject().activeSelf());
  Frame();
  const pf::FrameImage after = render->CaptureFrame();

  const int top = static_cast<int>(window.y);
  std::vector<std::size_t> covering;  // samples in which the bar looks different
  for (std::size_t i = 0; i < during.size(); ++i)
    if (FirstDifferentRow(during[i], after, barBottomRow, top) != -1) covering.push_back(i);
  EXPECT_TRUE(covering.empty()) << covering.size() << " of " << during.size()
                                << " samples cover the top bar, the first is sample "
                                << (covering.empty() ? 0 : covering.front());

  // At rest the banner is wholly on screen, below the bar, and drawn there.
  EXPECT_LE(resting.y + resting.h, barBottomRow + 0.5f);
  EXPECT_GE(resting.y, 0);
  const pf::FrameImage& atRest = during[60 / 3];
  EXPECT_NE(FirstDifferentRow(atRest, after, static_cast<int>(resting.y), barBottomRow), -1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerOverTheGame,
                         ::testing::Values(Window{"Reference1080x1920", {1080, 1920}},
                                           Window{"Tall1080x2160", {1080, 2160}},
                                           Window{"Notched1125x2436", {1125, 2436}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
