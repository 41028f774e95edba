// The continue screen: its countdown, the coin and video continues.
#include "play/view_relife.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "platform/ui.h"
#include "unit/services/screen_test_env.h"

namespace {

// The screen pointer stays null until ReachTheDeathLine has run, so Shown, Price and VideoOffered
// may be called only after it. They read the live widgets, while State reads the record.
class ContinueScreen : public services_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    plugin.stringAnswer = "1";  // videos are ready unless a test says otherwise
  }
  // A block has reached the bottom row.
  void ReachTheDeathLine() {
    // Column 2 is filled from row 0 up to row 4, so a continue that clears rows 0 to 3 leaves one
    // block at row 4 to compare with.
    for (int y : {0, 1, 2, 3, 4}) {
      board->Cell(2, y)->SetMBlockType(BlockType::block);
      board->Cell(2, y)->SetLife(9);
    }
    turn->ShowRelifeView();
    // The countdown's first tick falls in this frame, so a test that goes on from here finds the
    // label at 4, not 5.
    Frame();
    screen = Screen<ViewRelife>(ViewType::v_Relife);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Active());
  }
  std::string Shown() const { return screen->txtTime->text; }
  std::string Price() const { return screen->txtCoin->text; }
  bool VideoOffered() const { return screen->btnrelife->activeSelf(); }
  GameState State() const { return record->MGameState(); }

  ViewRelife* screen = nullptr;
};

TEST_F(ContinueScreen, CountsDownFromFiveAndEndsTheGameASecondAfterZero) {
  // Level 12 and an empty purse make the reward readable: one payment gives 12, a second would
  // give 24.
  StaticData::Level = 12;
  record->SetMoney(0);
  ReachTheDeathLine();
  EXPECT_EQ(Shown(), "4") << "the first tick comes on the first frame";
  std::vector<std::string> seen{Shown()};
  // The cap of 360 frames is six seconds' worth, so a screen that never closes fails the checks
  // below instead of hanging the test.
  for (int i = 0; i < 6 * 60 && Visible(ViewType::v_Relife); ++i) {
    Frame();
    // Recording a label only when it differs from the last one gives one entry per tick, however
    // many frames the label stayed.
    if (seen.back() != Shown()) seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "0", "-1"}));
  EXPECT_EQ(State(), GameState::GameOver);
  EXPECT_TRUE(Visible(ViewType::v_GameOver));
  EXPECT_EQ(record->Money(), 12) << "paid once: one coin per level";
}

TEST_F(ContinueScreen, ACoinContinuePaysThePriceAndEmptiesTheFourLowestRows) {
  record->SetMoney(150);
  ReachTheDeathLine();
  EXPECT_EQ(Price(), "100");
  int paid = 0;
  // The counter sums signed changes, so one payment gives -100 and a payment reported twice would
  // give -200.
  struct Counter {
    int* paid;
    void On(int change) { *paid += change; }
  } counter{&paid};
  hub->OnMoneyC.Subscribe(&counter, &Counter::On);

  ASSERT_TRUE(Tap("ButtonReLife_jinbi"));

  EXPECT_EQ(record->Money(), 50);
  EXPECT_EQ(paid, -100);
  EXPECT_EQ(State(), GameState::InGame);
  for (int y : {0, 1, 2, 3}) EXPECT_EQ(board->Cell(2, y)->MBlockType(), BlockType::Default) << y;
  EXPECT_EQ(board->Cell(2, 4)->MBlockType(), BlockType::block);
  EXPECT_EQ(record->RelifeCount(), 1);
  EXPECT_EQ(plugin.EventCount("金币复活"), 1);
  // The hub was given the address of a local object, so the counter is unsubscribed before the
  // test goes on and ends.
  hub->OnMoneyC.Unsubscribe(&counter, &Counter::On);

  // The screen does not vanish at the tap, so the wait lets it close before the offer is opened
  // again.
  Run(1.2);
  EXPECT_FALSE(Visible(ViewType::v_Relife));
  turn->ShowRelifeView();
  Frame();
  EXPECT_EQ(Price(), "200") << "the next continue of this game costs more";
}

// Both taps must land, since the screen is still up right after the continue. The 900 coins left
// would cover the next price of 200, so a lack of money is not what stops the second payment.
TEST_F(ContinueScreen, ASecondTapAfterACoinContinueDoesNothing) {
  record->SetMoney(1000);
  ReachTheDeathLine();
  ASSERT_TRUE(Tap("ButtonReLife_jinbi"));
  ASSERT_TRUE(Tap("ButtonReLife_jinbi"));
  EXPECT_EQ(record->Money(), 900);
  EXPECT_EQ(record->RelifeCount(), 1);
}

TEST_F(ContinueScreen, TooFewCoinsStopTheCountdownUntilTheCoinStoreIsLeft) {
  record->SetMoney(90);
  ReachTheDeathLine();
  // One more second of frames after the first tick takes the label from 4 to 3.
  Frames(61);
  ASSERT_EQ(Shown(), "3");
  // With 90 coins against a price of 100 the tap spends nothing and pauses the game instead.
  ASSERT_TRUE(Tap("ButtonReLife_jinbi"));
  EXPECT_EQ(record->Money(), 90);
  EXPECT_EQ(State(), GameState::GamePause);
  EXPECT_EQ(pf::TimeScale(), 0.0f);
  // Three seconds would bring the label down to 0 if the countdown were still running.
  Run(3);
  EXPECT_EQ(Shown(), "3");
  EXPECT_TRUE(Visible(ViewType::v_Relife));

  record->SetMoney(400);  // bought in the store
  // The purchase event brings back the offer and normal time, but does not continue by itself: the
  // price is still 100 because no continue was paid.
  hub->OnBuy.Fire();
  EXPECT_EQ(State(), GameState::GameRelife);
  EXPECT_EQ(pf::TimeScale(), 1.0f);
  Frame();
  EXPECT_EQ(Shown(), "4") << "the countdown starts again from the top";
  EXPECT_EQ(Price(), "100");
}

TEST_F(ContinueScreen, AWatchedVideoContinuesAndIsOfferedOnlyOncePerGameADay) {
  ReachTheDeathLine();
  ASSERT_TRUE(VideoOffered());
  ASSERT_TRUE(Tap("ButtonReLife_shipin"));
  EXPECT_EQ(State(), GameState::GamePause);
  // The record holds which offer the pending video belongs to; the answer below is matched against
  // it and resets it to Default.
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Relife);
  ASSERT_EQ(plugin.EventCount("ad：奖励视屏"), 1) << "the video was asked for";

  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");

  EXPECT_EQ(State(), GameState::InGame);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  EXPECT_EQ(record->RelifeVideo(), 1);
  EXPECT_EQ(record->VideoRelifeDate(), pf::ShortDate(pf::DateOf(pf::Now())));
  EXPECT_EQ(board->Cell(2, 1)->MBlockType(), BlockType::Default);
  EXPECT_EQ(pf::TimeScale(), 1.0f) << "the turn is booked, so play goes on";

  Run(1.2);
  ASSERT_FALSE(Visible(ViewType::v_Relife));
  // The plugin still reports a ready video here, so the button is hidden because this game has
  // used its video continue.
  turn->ShowRelifeView();
  Frame();
  EXPECT_FALSE(VideoOffered());

  views->ShowPop(ViewType::v_Relife, false);
  turn->ReGame();  // a new game allows one again
  turn->ShowRelifeView();
  Frame();
  EXPECT_TRUE(VideoOffered());
}

TEST_F(ContinueScreen, AFailedVideoResumesTheCountdownWhereItStood) {
  ReachTheDeathLine();
  Frames(61);
  ASSERT_EQ(Shown(), "3");
  ASSERT_TRUE(Tap("ButtonReLife_shipin"));
  Run(2);
  sdk->ControllerSDKCallBack("adsIncentivizedAd|0");
  // Back to the offer, not to play: the store keeps the offer for a relaunch.
  EXPECT_EQ(State(), GameState::GameRelife);
  EXPECT_EQ(prefs().GetInt("mGameState"), static_cast<int>(GameState::GameRelife));
  EXPECT_EQ(record->RelifeVideo(), 0);
  // The label still reads 3 after two seconds of waiting for the answer, and a second later it
  // reads 2. A restarted countdown, as after the coin store, would show 4 instead.
  EXPECT_EQ(Shown(), "3");
  Frames(60);
  EXPECT_EQ(Shown(), "2");
  EXPECT_TRUE(Visible(ViewType::v_Relife));
}

// Under an open offer no drag fires, whether the offer opened at the death
// line or again at launch from a saved GameRelife, and whatever the video
// did; the turn goes on only after a continue.
TEST_F(ContinueScreen, NoVolleyIsFiredUnderTheOfferUntilAContinue) {
  struct Case {
    const char* how;
    bool relaunch;
    const char* videoAnswer;  // nullptr: no video tried
  };
  for (const Case c :
       {Case{"at the death line", false, nullptr},
        Case{"closed video", false, "adsIncentivizedAd|0"}, Case{"relaunch", true, nullptr},
        Case{"relaunch, closed video", true, "adsIncentivizedAd|0"}}) {
    SCOPED_TRACE(c.how);
    // The cases share one fixture, so each starts a new game to drop the blocks and continues of
    // the case before.
    turn->ReGame();
    ReachTheDeathLine();
    if (c.relaunch) {
      // The relaunch is imitated by closing the pop-up and loading the saved game, whose state is
      // still GameRelife.
      views->ShowPop(ViewType::v_Relife, false);
      turn->LoadGame();
      // Behind the fade to the in-game screen, the pop-up shows a second later.
      ASSERT_TRUE(RunUntil([&] { return Visible(ViewType::v_Relife); }, 120));
    }
    if (c.videoAnswer) {
      ASSERT_TRUE(Tap("ButtonReLife_shipin"));
      sdk->ControllerSDKCallBack(c.videoAnswer);
    }
    EXPECT_EQ(turn->phase(), TurnPhase::ContinueOffer);
    EXPECT_FALSE(StaticData::CanShot);
    // Press, move and release each get a frame of their own, so the input is seen as a real upward
    // drag; three more frames leave time for a volley to start.
    input->QueuePointerDown({270, 500});
    Frame();
    input->QueuePointerMove({270, 700});
    Frame();
    input->QueuePointerUp({270, 700});
    Frames(3);
    EXPECT_EQ(StaticData::PlayerBallsFire, 0);
    EXPECT_TRUE(Visible(ViewType::v_Relife));
    // The balance is set anew in each case, so the coin continue can be afforded whatever the case
    // before spent.
    record->SetMoney(1000);
    ASSERT_TRUE(Tap("ButtonReLife_jinbi"));
    EXPECT_TRUE(StaticData::CanShot);
    // The continue changes screens behind the fade: let it end before the next case.
    ASSERT_TRUE(RunUntil([&] { return !Visible(ViewType::v_Relife); }, 180));
    Run(1);
  }
}

TEST_F(ContinueScreen, HidesTheVideoButtonWhenNoVideoIsReady) {
  plugin.stringAnswer = "0";
  ReachTheDeathLine();
  EXPECT_FALSE(VideoOffered());
  EXPECT_EQ(pf::TopmostVisibleWidgetNamed("ButtonReLife_shipin"), nullptr);
}

TEST_F(ContinueScreen, IgnoresAnAnswerMeantForAnotherOffer) {
  ReachTheDeathLine();
  // The pending video belongs to the coin shop, so this screen must neither continue the game nor
  // clear the mark that the shop's own handler needs.
  record->VideoTypeRelife = VideoType::MoneyShop;
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  EXPECT_EQ(State(), GameState::GameRelife);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::MoneyShop);
  EXPECT_EQ(record->RelifeVideo(), 0);
}

TEST_F(ContinueScreen, StopsListeningWhenHidden) {
  ReachTheDeathLine();
  turn->GameOver();
  Frame();
  ASSERT_FALSE(Visible(ViewType::v_Relife));
  // The mark is set by hand to this screen's own kind, so a handler still subscribed after the
  // hide would accept the answer, raise the count to 1 and reset the mark.
  record->VideoTypeRelife = VideoType::Relife;
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  EXPECT_EQ(record->RelifeVideo(), 0);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Relife);
}

}  // namespace
