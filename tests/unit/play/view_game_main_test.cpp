// The in-game screen: what it shows, what it hears while shown, the speed
// and recall buttons with their costs, the pause and coin-store buttons, the
// press markers and the guide texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "unit/play/game_main_screen_env.h"

namespace {

using game_test::GameMainScreenTest;

// Drives the shown screen in two ways: by firing the hub's events, as the play would, and by
// pressing its buttons through Click. What follows is read back from the record, the static game
// data, the time scale and the plug-in's counted events.
class ViewGameMainTest : public GameMainScreenTest {
 protected:
  GameState State() const { return record->MGameState(); }
  // Hands the found object straight to OnClick, so no pointer, hit test or frame is involved, and
  // a hidden button could be pressed too. The route through the pointer has a test of its own
  // below.
  void Click(const char* path) { screen->OnClick(screen->gameObject().Find(path)); }
};

// The counter adds the coins of the running volley to the saved ones, 120 + 3 = 123, so a catch
// shows before it is banked. The time is written as hours, minutes and seconds: 3725 = 1 * 3600 +
// 2 * 60 + 5 gives 01:02:05.
TEST_F(ViewGameMainTest, ShowsTheLevelsThePlayTimeAndTheCoinsCaughtInTheVolleyAtOnce) {
  StaticData::TopLevel = 42;
  StaticData::Level = 7;
  record->SetMoney(120);
  record->MoneyTemp = 3;
  record->SetGameTimeInGame(3725);
  hub->OnData.Fire();
  EXPECT_EQ(screen->txtScore->text, "42");
  EXPECT_EQ(screen->txtLevel->text, "7");
  EXPECT_EQ(Counter(), "123");
  EXPECT_EQ(screen->txtTime->text, "01:02:05");
  EXPECT_EQ(screen->txtSpeed->text, "x1");

  // The clock has its own event: it moves on by one second without another OnData.
  record->SetGameTimeInGame(3726);
  hub->OnTimeInGame.Fire();
  EXPECT_EQ(screen->txtTime->text, "01:02:06");
}

TEST_F(ViewGameMainTest, TheBestPulsesWhenPassedUnlessMotionIsReduced) {
  auto* pulse = screen->txtScore->gameObject().GetComponent<pf::UiAnimation>();
  ASSERT_NE(pulse, nullptr);
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    record->SetReduceMotion(reduced);
    // The full-motion pass leaves the pulse playing. Without this stop the reduced pass would find
    // it still running and fail.
    pulse->Stop();
    hub->OnTopScore.Fire(true);
    EXPECT_EQ(pulse->IsPlaying("pulse"), !reduced);
  }
}

// The subscriptions live from Show to Hide. A hidden screen that still listened would go on
// changing the record, and one that subscribed again at a second Show would do everything twice.
TEST_F(ViewGameMainTest, OnlyTheShownScreenHearsThePlay) {
  const int clears = record->ClearCount();
  screen->Hide();
  for (std::size_t n : {hub->OnData.SubscriberCount(), hub->OnSpeed.SubscriberCount(),
                        hub->OnShowTouch.SubscriberCount(), hub->OnClear.SubscriberCount(),
                        hub->OnMoneyA.SubscriberCount(), hub->OnBuy.SubscriberCount()})
    EXPECT_EQ(n, 0u);
  // Fired with nobody listening, the event must leave the count of clears as it was.
  hub->OnClear.Fire();
  EXPECT_EQ(record->ClearCount(), clears);

  screen->Show();
  hub->OnClear.Fire();
  EXPECT_EQ(record->ClearCount(), clears + 1);
  // Shown twice in a row, it is still called once.
  screen->Show();
  EXPECT_EQ(hub->OnClear.SubscriberCount(), 1u);
}

TEST_F(ViewGameMainTest, TheVolleyButtonsShowAtXOneAndTheRecallGreysWithoutItsCost) {
  EXPECT_FALSE(Shown(screen->btnSpeed));
  EXPECT_FALSE(Shown(screen->btnCollected));
  // A speed left over from an earlier volley: showing the buttons has to set it back to 1, or the
  // new volley would start at x4.
  record->speedLevel = 3;
  record->SetMoney(record->cellectCost - 1);
  hub->OnSpeed.Fire(true);
  EXPECT_TRUE(Shown(screen->btnSpeed));
  EXPECT_TRUE(Shown(screen->btnCollected));
  EXPECT_EQ(record->speedLevel, 1);
  EXPECT_EQ(screen->txtSpeed->text, "x1");
  EXPECT_EQ(Face(screen->btnCollected), ViewGameMain::kUnaffordable);

  // Exactly the cost is enough; one coin less, as above, greys the button.
  record->SetMoney(record->cellectCost);
  hub->OnSpeed.Fire(true);
  EXPECT_EQ(Face(screen->btnCollected), ViewGameMain::kAffordable);
  hub->OnSpeed.Fire(false);
  EXPECT_FALSE(Shown(screen->btnSpeed));
  EXPECT_FALSE(Shown(screen->btnCollected));
}

// The recall button appears in the middle of a frame, once the volley is
// out: that frame draws it with its word, not with its key.
TEST_F(ViewGameMainTest, TheRecallButtonAppearsWithItsWordNotItsKey) {
  const pf::Text* word =
      screen->gameObject().Find("Image/btnCollected/recall_local")->GetComponent<pf::Text>();
  Fire({0, 1});
  // Stops at the very frame in which the button appears, so the word is read before a later frame
  // could replace the key. The 60 frames only bound the wait.
  for (int frame = 0; frame < 60 && !Shown(screen->btnCollected); ++frame) Frame();
  ASSERT_TRUE(Shown(screen->btnCollected));
  EXPECT_EQ(word->text, "Recall");
}

// One press of the speed button. Levels 1, 2 and 3 stand for x1, x2 and x4, and the event is the
// exact name the plug-in must have counted once.
struct SpeedPress {
  const char* name;
  int levelBefore;
  int money;
  int levelAfter;
  float timeScale;  // 0: paused for the coin store
  int moneyAfter;
  const char* event;
};

class SpeedButtonTest : public ViewGameMainTest,
                        public ::testing::WithParamInterface<SpeedPress> {};

// A press goes round the levels 1, 2, 3 and back to 1. Only the step from 2 to 3 costs coins, and
// when they are short the level and the money stay and the game pauses instead.
TEST_P(SpeedButtonTest, StepsTheSpeedAndChargesOnlyTheTopStep) {
  const SpeedPress& c = GetParam();
  Fire({0, 1});
  hub->OnSpeed.Fire(true);
  // Set after OnSpeed has fired, because that event puts the level back to 1.
  record->speedLevel = c.levelBefore;
  record->SetMoney(c.money);
  screen->RefreshUI();
  Click("Image/btnspeed");
  EXPECT_EQ(record->speedLevel, c.levelAfter);
  EXPECT_EQ(pf::TimeScale(), c.timeScale);
  EXPECT_EQ(record->Money(), c.moneyAfter);
  // The saved value must agree with the one in memory, so a charge is stored at once.
  EXPECT_EQ(prefs().GetInt("money"), c.moneyAfter);
  EXPECT_EQ(State(), c.timeScale == 0 ? GameState::GamePause : GameState::InGame);
  // The factor doubles with each level: level 3 gives 1 << 2, shown as "x4".
  EXPECT_EQ(screen->txtSpeed->text, "x" + std::to_string(1 << (c.levelAfter - 1)));
  EXPECT_EQ(plugin.EventCount(c.event), 1) << c.event;
}

// The two paid rows stand on either side of the limit: 10 coins buy the step and leave 0, while 9
// buy nothing and stay 9.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpeedButtonTest,
    ::testing::Values(
        SpeedPress{"XOneToXTwoIsFree", 1, 0, 2, 2, 0, "btnspeed x2btnspeed"},
        SpeedPress{"XTwoToXFourTakesExactlyItsCost", 2, 10, 3, 4, 0, "btnspeed x4btnspeed"},
        SpeedPress{"XTwoWithoutTheCostOpensTheCoinStore", 2, 9, 2, 0, 9, "btnspeedbtnspeed"},
        SpeedPress{"XFourBackToXOneIsFree", 3, 0, 1, 1, 0, "btnspeed x2btnspeed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cost of 10 is taken before the counter is drawn again: 25 - 10 leaves 15, and the 2 coins of
// the volley make it 17.
TEST_F(ViewGameMainTest, TheTopSpeedStepShowsItsCostOverTheAlreadyLoweredCounter) {
  hub->OnSpeed.Fire(true);
  record->speedLevel = 2;
  record->SetMoney(25);
  record->MoneyTemp = 2;
  Click("Image/btnspeed");
  EXPECT_TRUE(Shown(&screen->txtMoneyCost->gameObject()));
  EXPECT_EQ(screen->txtMoneyCost->text, "-10");
  EXPECT_EQ(Counter(), "17");
}

// The colour tells whether the top step can be paid, even while the next press is free. Both
// presses here cost nothing, from level 1 to 2 and from 3 to 1, so the money set before each one
// alone decides the face.
TEST_F(ViewGameMainTest, AFreeSpeedStepGreysTheButtonWhenTheTopStepIsOutOfReach) {
  hub->OnSpeed.Fire(true);
  record->SetMoney(record->speed4Cost - 1);
  Click("Image/btnspeed");
  EXPECT_EQ(Face(screen->btnSpeed), ViewGameMain::kUnaffordable);
  record->speedLevel = 3;
  record->SetMoney(record->speed4Cost);
  Click("Image/btnspeed");
  EXPECT_EQ(Face(screen->btnSpeed), ViewGameMain::kAffordable);
}

// A paid recall still ends the turn in the usual way: the balls come home, the next shot is
// allowed and the level rises by one.
TEST_F(ViewGameMainTest, ThePaidRecallTakesItsCostAndBringsTheVolleyBack) {
  StaticData::PlayerBalls = 3;
  Fire({1, 2});
  Frames(12);
  hub->OnSpeed.Fire(true);
  record->SetMoney(record->cellectCost);
  Click("Image/btnCollected");
  EXPECT_FALSE(Shown(screen->btnCollected));
  EXPECT_EQ(record->Money(), 0);
  EXPECT_EQ(screen->txtMoneyCost->text, "-10");
  EXPECT_TRUE(StaticData::Collected);
  EXPECT_EQ(plugin.EventCount("btnCollectedbtnCollected"), 1);
  // Read before the balls are home, since the end of the turn raises it.
  const int level = StaticData::Level;
  ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 600));
  EXPECT_EQ(StaticData::Level, level + 1);
}

// The landing window: the one ball is down and gliding home while the
// button still shows. The tap is too late to recall, so it costs nothing.
TEST_F(ViewGameMainTest, ARecallTappedAsTheLastBallLandsCostsNothingAndTheTurnEndsOnce) {
  const int level = StaticData::Level;
  Fire({1, 3});
  hub->OnSpeed.Fire(true);
  ASSERT_TRUE(RunUntil([] { return StaticData::PlayerBallOnGround == 1; }, 1200));
  record->SetMoney(record->cellectCost);
  Click("Image/btnCollected");
  EXPECT_EQ(record->Money(), record->cellectCost);
  ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 600));
  // Leaves time for a wrongly repeated end of turn to show itself, which would raise the level by
  // two.
  Run(2);
  EXPECT_EQ(StaticData::Level, level + 1);
  EXPECT_EQ(record->Money(), record->cellectCost);
}

// A refused recall must leave no trace: the button stays, the coins stay and the Collected flag is
// not set. Once the pause is lifted the balls finish their flight by themselves, hence the longer
// limit on the wait than after a paid recall.
TEST_F(ViewGameMainTest, ARecallWithoutItsCostPausesForTheCoinStoreAndTheVolleyGoesOnAfter) {
  StaticData::PlayerBalls = 3;
  Fire({1, 2});
  Frames(12);
  hub->OnSpeed.Fire(true);
  record->SetMoney(record->cellectCost - 1);
  Click("Image/btnCollected");
  EXPECT_EQ(State(), GameState::GamePause);
  EXPECT_EQ(pf::TimeScale(), 0);
  EXPECT_TRUE(Shown(screen->btnCollected));
  EXPECT_EQ(record->Money(), record->cellectCost - 1);
  EXPECT_FALSE(StaticData::Collected);

  turn->mPauseGame(false);  // the coin store closed
  ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 1200));
  EXPECT_FALSE(StaticData::Collected);
}

TEST_F(ViewGameMainTest, ThePauseButtonFreezesTheGameOpensThePauseScreenAndAsksForAnAd) {
  Click("Image/pause");
  EXPECT_EQ(State(), GameState::GamePause);
  EXPECT_EQ(pf::TimeScale(), 0);
  EXPECT_EQ(plugin.EventCount("pausepause"), 1);
  // Event names are matched character by character: this one has a plain colon, the next a
  // full-width one.
  EXPECT_EQ(plugin.EventCount("打开界面:v_Pause"), 1);
  EXPECT_EQ(plugin.EventCount("ad：插屏弹出"), 1);
}

TEST_F(ViewGameMainTest, TheCoinStoreButtonPausesAndItsClosingRefreshesTheCounter) {
  Click("Image/money/purchase");
  EXPECT_EQ(State(), GameState::GamePause);
  EXPECT_EQ(plugin.EventCount("purchasepurchase"), 1);
  // Changes the money behind the screen's back, as a purchase does; OnBuy is what brings it to the
  // counter, here 500 + 1 with the volley's coin.
  record->SetMoney(500);
  record->MoneyTemp = 1;
  hub->OnBuy.Fire();
  EXPECT_EQ(Counter(), "501");
}

TEST_F(ViewGameMainTest, AClickOnTheScreenReachesTheButtonThroughThePointer) {
  pf::RectTransform* pause =
      screen->gameObject().Find("Image/pause")->GetComponent<pf::RectTransform>();
  const pf::ScreenRect r = pause->ScreenBounds();
  const pf::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // Press and release go into separate frames, both on the button's centre taken from its real
  // bounds.
  input->QueuePointerDown(centre);
  Frame();
  input->QueuePointerUp(centre);
  Frame();
  EXPECT_EQ(State(), GameState::GamePause);
}

TEST_F(ViewGameMainTest, TheMarkersSitUnderThePointerAndLeaveOnTheOffScreenPoint) {
  const pf::Vec2 press{120, 300};
  const pf::Vec2 drag{400, 150};
  hub->OnShowTouch.Fire(press);
  hub->OnShowTouchMouse.Fire(drag);
  Frame();
  EXPECT_NEAR(PixelOf(screen->touchpoint).x, press.x, 0.5f);
  EXPECT_NEAR(PixelOf(screen->touchpoint).y, press.y, 0.5f);
  EXPECT_NEAR(PixelOf(screen->touchpointmouse).x, drag.x, 0.5f);
  EXPECT_NEAR(PixelOf(screen->touchpointmouse).y, drag.y, 0.5f);

  // A marker leaves by being moved to a far point, through the same event that places it. The
  // point must lie beyond the window in both directions.
  hub->OnShowTouch.Fire({2000, 2000});
  Frame();
  EXPECT_GT(PixelOf(screen->touchpoint).x, window.x);
  EXPECT_GT(PixelOf(screen->touchpoint).y, window.y);
}

struct GuideCase {
  int level;
  const char* shown;      // the text of the guide, "\n" as line breaks
  const char* followUp;   // after the shot
  float followUpSeconds;  // how long it stays
};

class GuideTextTest : public ViewGameMainTest, public ::testing::WithParamInterface<GuideCase> {};

// Tip and follow-up share one text object, so the second replaces the first while the hand goes
// away.
TEST_P(GuideTextTest, ShowsTheLevelsTipAndAfterTheShotItsFollowUpForLevelPlusOneSeconds) {
  const GuideCase& c = GetParam();
  StaticData::Level = c.level;
  hub->OnGuide.Fire(true);
  EXPECT_TRUE(Shown(screen->hand));
  EXPECT_TRUE(Shown(&screen->txtGuide->gameObject()));
  EXPECT_EQ(screen->txtGuide->text, c.shown);

  hub->OnGuide.Fire(false);
  EXPECT_FALSE(Shown(screen->hand));
  EXPECT_EQ(screen->txtGuide->text, c.followUp);
  // Looks 0.1 s before and 0.1 s after the end: at level 2, with 3 s to stay, the text is there at
  // 2.9 s and gone at 3.1 s.
  Run(c.followUpSeconds - 0.1);
  EXPECT_TRUE(Shown(&screen->txtGuide->gameObject()));
  Run(0.2);
  EXPECT_FALSE(Shown(&screen->txtGuide->gameObject()));
}

// Levels 0 and 1 share their texts and differ only in how long the follow-up stays, 1 s against 2
// s.
INSTANTIATE_TEST_SUITE_P(
    Levels, GuideTextTest,
    ::testing::Values(
        GuideCase{0, "Drag to aim\nRelease to fire", "Don't let the blocks\nreach the bottom!", 1},
        // Games start at level 1: its turn is the first one, which shows how to aim.
        GuideCase{1, "Drag to aim\nRelease to fire", "Don't let the blocks\nreach the bottom!", 2},
        GuideCase{2, "Bounce off the walls\nto reach the corners",
                  "The first ball to land\nsets the next launch point", 3}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(ViewGameMainTest, ALevelWithoutAGuideKeyShowsTheHandAndLeavesTheTextAsItWas) {
  StaticData::Level = 1;
  hub->OnGuide.Fire(true);
  hub->OnGuide.Fire(false);
  // The follow-up of level 1 stays for 2 s. It has to be gone first, or the text would still be
  // visible when level 9 is checked.
  Run(2.1);
  const std::string before = screen->txtGuide->text;

  StaticData::Level = 9;
  hub->OnGuide.Fire(true);
  EXPECT_TRUE(Shown(screen->hand));
  EXPECT_FALSE(Shown(&screen->txtGuide->gameObject()));
  EXPECT_EQ(screen->txtGuide->text, before);
  hub->OnGuide.Fire(false);  // nothing shown: no follow-up
  EXPECT_EQ(screen->txtGuide->text, before);
}

}  // namespace
