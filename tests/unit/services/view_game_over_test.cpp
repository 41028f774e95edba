// The game-over screen: the results and the double-coins video.
#include "play/view_game_over.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "unit/services/screen_test_env.h"

namespace {

class GameOverScreen : public services_test::ScreenTest {
 protected:
  // A game ended at level 37 with 120 coins caught during play.
  void EndAGame(int level = 37, int caught = 120) {
    // With the default arguments the end of the game adds 37 coins, one per level, to both sums:
    // the balance goes from 1000 to 1037 and the coins of the game from 120 to 157. The coins
    // caught are not added to the balance here.
    record->SetMoney(1000);
    record->SetMoneyInGame(caught);
    StaticData::Level = level;
    turn->ShowRelifeView();
    turn->GameOver();
    Frame();
    screen = Screen<ViewGameOver>(ViewType::v_GameOver);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Active());
  }
  bool DoubleOffered() const { return screen->btnAds->activeSelf(); }

  ViewGameOver* screen = nullptr;
};

TEST_F(GameOverScreen, ShowsTheLevelTheBestTheCoinsAndThePlayTimeOfTheGame) {
  StaticData::TopLevel = 80;
  // 3725 s is 3600 + 2 × 60 + 5, shown as 01:02:05.
  record->SetGameTimeInGame(3725);
  EndAGame();
  EXPECT_EQ(screen->current->text, "37");
  EXPECT_EQ(screen->best->text, "80");
  EXPECT_EQ(screen->money->text, "157");
  EXPECT_EQ(screen->txtTime->text, "01:02:05");
  EXPECT_FALSE(screen->newBest->activeSelf()) << "37 is below the best";
  EXPECT_TRUE(screen->best->gameObject().activeSelf());
}

// The parameter tells whether motion is reduced.
class NewBestScreen : public GameOverScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(NewBestScreen, ShowsTheNewBestInLargeNumeralsPoppingInUnlessMotionIsReduced) {
  const bool reduced = GetParam();
  record->SetReduceMotion(reduced);
  // A best of 20 lies below the 37 reached, so the new-best display takes the place of the
  // ordinary best.
  StaticData::TopLevel = 20;
  EndAGame(37);
  ASSERT_TRUE(screen->newBest->activeSelf());
  EXPECT_EQ(screen->newBestLevel->text, "37");
  EXPECT_GE(screen->newBestLevel->fontSize, 96);
  EXPECT_FALSE(screen->best->gameObject().activeSelf());
  // The "show" animation runs only with full motion. The new best itself appears in both cases.
  EXPECT_EQ(screen->newBest->GetComponent<pf::UiAnimation>()->IsPlaying("show"), !reduced);
}

INSTANTIATE_TEST_SUITE_P(Motion, NewBestScreen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

// The video pays the game's 157 coins a second time: the balance goes from 1037 to 1194 and the
// coins of the game from 157 to 314. The purpose set by the tap decides what the answer pays for,
// and it returns to Default afterwards.
TEST_F(GameOverScreen, AWatchedVideoDoublesTheCoinsOfTheGameOnce) {
  plugin.stringAnswer = "1";
  EndAGame();
  ASSERT_EQ(record->Money(), 1037);
  ASSERT_TRUE(Tap("btnAds"));
  EXPECT_EQ(record->VideoTypeRelife, VideoType::GetMoneyGameOver);
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");

  EXPECT_EQ(record->Money(), 1037 + 157);
  EXPECT_EQ(record->MoneyInGame(), 314);
  EXPECT_EQ(screen->money->text, "314");
  EXPECT_FALSE(DoubleOffered());
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  EXPECT_FALSE(Tap("btnAds")) << "gone until the next showing";
}

TEST_F(GameOverScreen, AFailedVideoGrantsNothingAndKeepsTheOffer) {
  plugin.stringAnswer = "1";
  EndAGame();
  ASSERT_TRUE(Tap("btnAds"));
  sdk->ControllerSDKCallBack("adsIncentivizedAd|0");
  EXPECT_EQ(record->Money(), 1037);
  EXPECT_TRUE(DoubleOffered());
  // The purpose is cleared after a failure as well, so a later answer is not taken for this offer,
  // while the button stays for another try.
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
}

TEST_F(GameOverScreen, TheDoubleCoinsButtonDoesNothingWithoutAReadyVideo) {
  plugin.stringAnswer = "0";
  EndAGame();
  // The tap does reach the button, but readiness is checked before anything changes, so neither
  // the purpose nor the request event is set off.
  ASSERT_TRUE(Tap("btnAds"));
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  EXPECT_EQ(plugin.EventCount("ad：奖励视屏"), 0);
  EXPECT_EQ(record->Money(), 1037);
}

TEST_F(GameOverScreen, AgainStartsANewGameAtLevelOneWithOneBall) {
  EndAGame();
  ASSERT_TRUE(Tap("again"));
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, 1);
  EXPECT_EQ(turn->Balls(), 1);
  EXPECT_EQ(plugin.EventCount("结算页面点击：again"), 1);
  // The new game has already begun at this point, but the screen is only expected to be gone 1.2 s
  // later.
  Run(1.2);
  EXPECT_FALSE(Visible(ViewType::v_GameOver));
}

TEST_F(GameOverScreen, TheRankingButtonOpensThePlatformAchievements) {
  EndAGame();
  ASSERT_TRUE(Tap("toplist"));
  EXPECT_EQ(plugin.EventCount("结算页面点击：toplist"), 1);
  // One tap gives two events: the screen's own click and the one the bridge reports when it opens
  // the achievements.
  EXPECT_EQ(plugin.EventCount("Achievements"), 1);
}

TEST_F(GameOverScreen, EachShowingOffersTheDoubleCoinsAgain) {
  plugin.stringAnswer = "1";
  EndAGame();
  ASSERT_TRUE(Tap("btnAds"));
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  ASSERT_FALSE(DoubleOffered());
  // The screen is hidden and a second game ended, because the button comes back with a new showing
  // and not with time.
  views->ShowPop(ViewType::v_GameOver, false);
  EndAGame();
  EXPECT_TRUE(DoubleOffered());
}

}  // namespace
