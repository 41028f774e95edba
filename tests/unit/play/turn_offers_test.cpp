// What follows a turn: the leaderboard hears of a new best level, and at
// most one offer opens (the video ad earned by the video-offer item, else
// the level skip, the coin gift or the review prompt).
#include <gtest/gtest.h>

#include <algorithm>

#include "play/controller_ad.h"
#include "services/top_list_controller.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::FakePlugin;

class TurnOffersTest : public game_test::VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    scene().CreateObject("TopListController")->AddComponent<TopListController>();
    StartNewGame();
    board->ReSet();
    plugin.calls.clear();
  }
  void PlayTurn() {
    Fire({0.3f, 1});
    ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 3000));
    Frames(2);
  }
  int Calls(const std::string& function) const {
    return static_cast<int>(
        std::count_if(plugin.calls.begin(), plugin.calls.end(),
                      [&](const FakePlugin::Call& c) { return c[0] == function; }));
  }
  int Events(const std::string& text) const {
    auto events = plugin.Events();
    return static_cast<int>(std::count(events.begin(), events.end(), text));
  }
};

TEST_F(TurnOffersTest, ANewBestLevelIsPostedToTheLeaderboard) {
  StaticData::TopLevel = 0;
  PlayTurn();
  auto posted = std::find_if(plugin.calls.begin(), plugin.calls.end(),
                             [](const auto& c) { return c[0] == "LeaderboardsScore"; });
  ASSERT_NE(posted, plugin.calls.end());
  EXPECT_EQ((*posted)[1], "trandle_00");
  EXPECT_EQ((*posted)[2], std::to_string(StaticData::Level));
}

TEST_F(TurnOffersTest, AHitOnTheVideoItemPlaysAVideoAdAndNothingElse) {
  plugin.stringAnswer = "1";  // every ad is ready
  StaticData::TopLevel = 60;  // the level skip would be offered otherwise
  turn->showVideoAD = true;
  PlayTurn();
  EXPECT_EQ(Calls("adsVideoAd"), 1);
  EXPECT_FALSE(turn->showVideoAD);
  EXPECT_EQ(Events("跳关界面弹出"), 0);
}

TEST_F(TurnOffersTest, WithoutTheVideoItemTheLevelSkipIsOfferedFirst) {
  plugin.stringAnswer = "1";
  StaticData::TopLevel = 60;
  turn->showVideoAD = false;
  SceneController<ControllerAD>()->showMoveSkip = true;
  PlayTurn();
  EXPECT_EQ(Calls("adsVideoAd"), 0);
  EXPECT_EQ(Events("跳关界面弹出"), 1);
  EXPECT_EQ(Events("游戏内金币界面弹出"), 0);
}

}  // namespace
