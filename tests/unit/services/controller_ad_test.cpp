// The offers between turns: the level skip and the in-game coin gift.
#include <gtest/gtest.h>

#include "platform/time.h"
#include "ui/view_messagebox.h"
#include "unit/services/screen_test_env.h"

namespace {

// Follows the level skip and the coin gift from the offer to the resumed game. ShowMoveSkip or
// ShowMoveGetMoney pauses the game and puts a question in the message box; a tap on yes or no, or
// a direct call of the offer's callback, answers it. On yes the record's VideoTypeRelife names the
// offer the video is for until the plug-in's answer arrives through ControllerSDKCallBack.
// Whatever the outcome, the game must be back in InGame and the video type back at Default.
class BetweenTurnOffers : public services_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Offers need a ready video, so the plug-in says yes unless a test changes it.
    plugin.stringAnswer = "1";
  }
  bool Asking() const { return Visible(ViewType::v_Messagebox); }
  std::string Question() const { return views->msgBox->txtContent->text; }
};

TEST_F(BetweenTurnOffers, TheSkipNeedsABestOfFiftyALowerLevelAndAReadyVideo) {
  struct Case {
    int top, level;
    const char* ready;
    bool shown;
  };
  // The first three rows each miss one condition: the best level, the video, or a level below 50.
  // The fourth passes right at the limits, best 50 and level 49.
  const Case cases[] = {
      {49, 1, "1", false}, {50, 1, "0", false}, {50, 50, "1", false},
      {50, 49, "1", true}, {300, 1, "1", true},
  };
  for (const Case& c : cases) {
    // An offer that shows clears this flag, so it is set again for every case.
    ads->showMoveSkip = true;
    StaticData::TopLevel = c.top;
    StaticData::Level = c.level;
    plugin.stringAnswer = c.ready;
    EXPECT_EQ(ads->ShowMoveSkip(), c.shown) << c.top << " " << c.level << " " << c.ready;
    EXPECT_EQ(ads->showMoveSkip, !c.shown);
  }
}

TEST_F(BetweenTurnOffers, AWatchedSkipVideoStartsANewGameAtFifty) {
  StaticData::TopLevel = 50;
  ASSERT_TRUE(ads->ShowMoveSkip());
  Frame();
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Question(), "moveskip");
  EXPECT_EQ(record->MGameState(), GameState::GamePause);
  EXPECT_EQ(plugin.EventCount("跳关界面弹出"), 1);

  ASSERT_TRUE(Tap("yes"));
  EXPECT_EQ(record->VideoTypeRelife, VideoType::SkipLevel);
  // The plug-in answers with the function name, a bar and the result, where 1 means the video was
  // watched to its end.
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");

  EXPECT_EQ(StaticData::Level, 50);
  EXPECT_EQ(StaticData::PlayerBalls, 50);
  EXPECT_EQ(record->StartLevel, 1);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(pf::TimeScale(), 1.0f);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  EXPECT_EQ(plugin.EventCount("跳关界面弹出"), 1) << "the skipped game, at level 50, does not ask";
  // The new game has set the flag again, so the refusal on the next check comes from level 50 and
  // not from an offer already spent.
  EXPECT_TRUE(ads->showMoveSkip);
  EXPECT_FALSE(ads->ShowMoveSkip());
  // The answer's handler must be gone, or the next video's answer would run this skip again.
  EXPECT_FALSE(hub->OnAdsIncentCallBack.HasSubscribers());
}

TEST_F(BetweenTurnOffers, ADeclinedSkipResumesAndIsNotAskedAgainInThatGame) {
  StaticData::TopLevel = 60;
  ASSERT_TRUE(ads->ShowMoveSkip());
  Frame();
  ASSERT_TRUE(Tap("no"));
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, 1);
  // Level and best still qualify; the offer is refused because showing it once cleared the flag
  // for this game.
  EXPECT_FALSE(ads->ShowMoveSkip());
  EXPECT_EQ(plugin.EventCount("跳关界面弹出"), 1);
}

TEST_F(BetweenTurnOffers, TheSkipIsAskedAtTheStartOfEveryNewGame) {
  StaticData::TopLevel = 50;
  turn->ReGame();
  Frame();
  ASSERT_TRUE(Asking());
  EXPECT_EQ(Question(), "moveskip");
  EXPECT_EQ(record->MGameState(), GameState::GamePause);
  ASSERT_TRUE(Tap("no"));
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  // Declining holds for one game only: ReGame sets the flag again and asks by itself, which makes
  // two question events.
  turn->ReGame();
  Frame();
  EXPECT_TRUE(Asking());
  EXPECT_EQ(plugin.EventCount("跳关界面弹出"), 2);
}

TEST_F(BetweenTurnOffers, AFailedSkipVideoResumesTheGameItWasIn) {
  StaticData::TopLevel = 60;
  StaticData::Level = 7;
  ASSERT_TRUE(ads->ShowMoveSkip());
  // Answers the question directly, as the yes button would, so no frame or tap is needed.
  ads->ShowMoveMessageCallBack(true);
  sdk->ControllerSDKCallBack("adsIncentivizedAd|0");
  EXPECT_EQ(StaticData::Level, 7);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  EXPECT_FALSE(hub->OnAdsIncentCallBack.HasSubscribers());
}

TEST_F(BetweenTurnOffers, TheCoinGiftComesEveryTwentyMinutesOfRunningTime) {
  record->InGameTime = 1199;
  EXPECT_FALSE(ads->ShowMoveGetMoney());
  record->InGameTime = 1201;
  ASSERT_TRUE(ads->ShowMoveGetMoney());
  Frame();
  EXPECT_EQ(Question(), "movemoney");
  EXPECT_EQ(plugin.EventCount("游戏内金币界面弹出"), 1);
  EXPECT_EQ(record->ShowIncentVideoCount, 2);

  // A known balance, so that the gift can be checked as exactly MoneyADvalue on top of 10.
  record->SetMoney(10);
  ASSERT_TRUE(Tap("yes"));
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  EXPECT_EQ(record->Money(), 10 + record->MoneyADvalue);
  EXPECT_EQ(record->MGameState(), GameState::InGame);

  record->InGameTime = 2400;
  EXPECT_FALSE(ads->ShowMoveGetMoney());
  record->InGameTime = 2401;
  EXPECT_TRUE(ads->ShowMoveGetMoney());
}

TEST_F(BetweenTurnOffers, TheCoinGiftCatchesUpAfterALongStayInTheMenus) {
  record->InGameTime = 3700;
  int shown = 0;
  for (int turnEnd = 0; turnEnd < 5; ++turnEnd) {
    // Steps are spent one per turn end. 3700 s lies past 1200, 2400 and 3600 but not 4800, so the
    // first three turn ends ask and the last two do not.
    if (!ads->ShowMoveGetMoney()) continue;
    ++shown;
    ads->ShowMoveGetMoneyCallBack(false);
  }
  EXPECT_EQ(shown, 3) << "steps at 1200, 2400 and 3600 s";
  EXPECT_EQ(record->MGameState(), GameState::InGame);
}

TEST_F(BetweenTurnOffers, ANotReadyCoinVideoIsAnsweredAtOnceAndResumes) {
  record->InGameTime = 1300;
  ASSERT_TRUE(ads->ShowMoveGetMoney());
  record->SetMoney(10);
  // The video was ready when the question was asked but is not when the player accepts. No plug-in
  // answer will follow, so the callback itself has to resume the game without paying.
  plugin.stringAnswer = "0";
  ads->ShowMoveGetMoneyCallBack(true);
  EXPECT_EQ(record->Money(), 10);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
}

}  // namespace
