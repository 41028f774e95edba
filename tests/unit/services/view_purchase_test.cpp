// The coin store: the video offer and its status through the cooldown, the
// coin grant of a watched video, and closing the store over a paused game.
#include <string>

#include "platform/component_registry.h"
#include "platform/time.h"
#include "play/controller_game_main.h"
#include "unit/balls/shop_test_env.h"

namespace {

// Stands for the pause pop-up.
class PurchaseTestPauseScreen : public pf::ComponentOf<PurchaseTestPauseScreen, ViewBase> {};

}  // namespace

PF_REGISTER_COMPONENT(PurchaseTestPauseScreen)

namespace {

class ViewPurchaseTest : public shop_test::ShopTest {
 protected:
  ViewPurchaseTest() {
    // The answer is set before any test opens the store, since the offer's state depends on it.
    // Tests that need no video change it before they call OpenStore.
    plugin.stringAnswer = "1";  // a rewarded video is ready
    hub->OnMoney.Subscribe(this, &ViewPurchaseTest::CountMoney);
    hub->OnBuy.Subscribe(this, &ViewPurchaseTest::CountClosed);
  }
  void CountMoney() { ++moneyEvents; }
  void CountClosed() { ++closed; }

  void OpenStore() {
    views->ShowPop(ViewType::v_Purchase, true);
    store = dynamic_cast<ViewPurchase*>(views->Registered(ViewType::v_Purchase));
    ASSERT_NE(store, nullptr);
    Frames(2);  // the list area shows a frame after the first showing
  }
  pf::GameObject* Offer(const char* child = "") {
    return store->gameObject().Find(std::string("TOOL/ScrollRect/Grid/AdsMoney/") + child);
  }
  void TapOffer() { Tap(*Offer("AdsMoney")); }
  // The plug-in's answer to the rewarded video.
  void Answer(const char* result) {
    // The answer takes the same way as a real one, through the bridge and the hub, so the store's
    // own handler does the paying.
    ControllerSDK::Instance()->ControllerSDKCallBack(std::string("adsIncentivizedAd|") + result);
  }
  // Counts the requests sent to the plug-in, which shows whether a tap was accepted, whatever
  // answer follows.
  int VideosAsked() {
    int n = 0;
    for (const auto& call : plugin.calls)
      if (call[0] == "adsIncentivizedAd") ++n;
    return n;
  }
  std::string Status() { return store->getmoneyVideo->text; }
  bool OfferCovered() { return store->getMoneyVideoCover->activeSelf(); }

  ViewPurchase* store = nullptr;
  int moneyEvents = 0;
  int closed = 0;
};

TEST_F(ViewPurchaseTest, AFreshStoreOffersTheVideoWithItsCoins) {
  OpenStore();
  EXPECT_TRUE(store->grid->parent()->activeInHierarchy());
  EXPECT_FALSE(store->gameObject().Find("TOOL/Panelitem")->activeSelf());
  EXPECT_FALSE(store->cover->activeSelf());
  EXPECT_FALSE(OfferCovered());
  EXPECT_EQ(Status(), "Watch video");
  EXPECT_EQ(store->moneyVideo->text, "100");
  EXPECT_EQ(store->money->text, "1000");
}

// Follows one video from tap to cooldown. The request covers the store, sets the purpose, raises
// the count and stamps the time; the answer pays 100 coins, lifts the cover and clears the
// purpose.
TEST_F(ViewPurchaseTest, AWatchedVideoPaysAndTheCooldownCountsDownFromTheRequest) {
  OpenStore();
  TapOffer();
  EXPECT_EQ(VideosAsked(), 1);
  EXPECT_TRUE(store->cover->activeSelf());  // the whole store waits for the answer
  EXPECT_EQ(record->VideoTypeRelife, VideoType::MoneyShop);
  EXPECT_EQ(record->GetMoneyVideoCount(), 1);
  EXPECT_EQ(record->LastGetMoneyVideoAd(), ControllerDataBase::GetTimeSeconds());

  pf::AdvanceFakeClock(5);  // the video plays
  Answer("1");
  EXPECT_EQ(record->Money(), 1100);
  EXPECT_EQ(store->money->text, "1100");
  EXPECT_EQ(moneyEvents, 1);
  EXPECT_FALSE(store->cover->activeSelf());
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);

  // The cooldown is 300 s from the request, not from the answer. With 5 s of video and 1 s more,
  // 294 s remain, shown as 00:04:54.
  pf::AdvanceFakeClock(1);
  // The tick is raised by hand, so that the status is refreshed at an exactly known time.
  hub->OnTimeHistory.Fire();
  EXPECT_TRUE(OfferCovered());
  EXPECT_EQ(Status(), "00:04:54");
  // The record's own once-a-second tick keeps it going.
  Run(2);
  EXPECT_NE(Status(), "00:04:54");
  // Only the tens of seconds are fixed, so the check holds for any remainder from 4:50 to 4:59 and
  // does not depend on how many ticks fall within the two seconds.
  EXPECT_EQ(Status().substr(0, 7), "00:04:5");
}

TEST_F(ViewPurchaseTest, TheThirdVideoOfACycleBringsTheLongCooldown) {
  // With two videos already counted, the tap makes it the third, which brings ten hours instead of
  // five minutes. The clock is not moved, so the full time is still shown.
  record->SetGetMoneyVideoCount(2);
  OpenStore();
  TapOffer();
  Answer("1");
  hub->OnTimeHistory.Fire();  // within the same second
  EXPECT_EQ(Status(), "10:00:00");
  EXPECT_TRUE(OfferCovered());
}

TEST_F(ViewPurchaseTest, WithoutAVideoTheOfferStaysCoveredUntilOneIsReady) {
  plugin.stringAnswer = "0";
  OpenStore();
  EXPECT_TRUE(OfferCovered());
  EXPECT_EQ(Status(), "No video right now");
  TapOffer();
  EXPECT_EQ(VideosAsked(), 0);

  plugin.stringAnswer = "1";
  // The open store notices the ready video by itself within a second, without being shown again.
  Run(1);
  EXPECT_FALSE(OfferCovered());
  EXPECT_EQ(Status(), "Watch video");
}

TEST_F(ViewPurchaseTest, DuringTheCooldownTheOfferAsksForNothing) {
  // A request 100 s ago leaves 200 s of the 300, shown as 00:03:20.
  record->SetLastGetMoneyVideoAd(ControllerDataBase::GetTimeSeconds() - 100);
  OpenStore();
  EXPECT_TRUE(OfferCovered());
  EXPECT_EQ(Status(), "00:03:20");
  store->OnClick(Offer("AdsMoney"));  // the cover keeps taps off it; the store refuses all the same
  EXPECT_EQ(VideosAsked(), 0);
  // The refusal comes before any change: a counted or stamped request here would lengthen the wait
  // for a video that was never shown.
  EXPECT_EQ(record->GetMoneyVideoCount(), 0);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
}

// The time is stamped with the request, so a failed video still covers the offer once the next
// seconds are counted, although it paid nothing. The store's cover and the purpose are cleared as
// after a success.
TEST_F(ViewPurchaseTest, AFailedVideoGrantsNothingButTheCooldownHasStarted) {
  OpenStore();
  TapOffer();
  Answer("0");
  EXPECT_EQ(record->Money(), 1000);
  EXPECT_EQ(moneyEvents, 0);
  EXPECT_FALSE(store->cover->activeSelf());
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
  Run(1);
  EXPECT_TRUE(OfferCovered());
}

TEST_F(ViewPurchaseTest, AnAnswerForAnotherOfferOnlyLiftsTheCover) {
  OpenStore();
  TapOffer();
  // The purpose changes while the answer is still awaited. The store must lift its cover for any
  // answer, or it would stay blocked, but it pays and clears the purpose only when that purpose is
  // MoneyShop.
  record->VideoTypeRelife = VideoType::Relife;
  Answer("1");
  EXPECT_FALSE(store->cover->activeSelf());
  EXPECT_EQ(record->Money(), 1000);
  EXPECT_EQ(record->VideoTypeRelife, VideoType::Relife);  // its own handler clears it
}

TEST_F(ViewPurchaseTest, AClosedStoreHearsNoAnswersAndNoSeconds) {
  OpenStore();
  ASSERT_TRUE(Tap("back"));
  EXPECT_FALSE(Visible(ViewType::v_Purchase));
  // With this purpose an open store would pay 100 coins. The unchanged balance shows that closing
  // ended its subscription to the answers, and the count below shows the same for the seconds.
  record->VideoTypeRelife = VideoType::MoneyShop;
  Answer("1");
  EXPECT_EQ(record->Money(), 1000);
  EXPECT_EQ(hub->OnTimeHistory.SubscriberCount(), 0u);
}

// Pausing sets the time scale to 0. With no pause pop-up underneath, closing the store brings back
// both the InGame state and a time scale of 1, and raises OnBuy once.
TEST_F(ViewPurchaseTest, ClosingResumesTheGameItPausedAndRaisesOnBuy) {
  ControllerGameMain* game = SceneController<ControllerGameMain>();
  record->SetMGameState(GameState::InGame);
  game->mPauseGame(true);
  ASSERT_EQ(pf::TimeScale(), 0);
  OpenStore();  // first shown over the paused game: the list still appears
  EXPECT_TRUE(store->grid->parent()->activeInHierarchy());

  ASSERT_TRUE(Tap("back"));
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(pf::TimeScale(), 1);
  EXPECT_FALSE(Visible(ViewType::v_Purchase));
  EXPECT_EQ(closed, 1);
}

TEST_F(ViewPurchaseTest, ClosingOverThePausePopUpLeavesTheGamePaused) {
  pf::GameObject* pause = scene().CreateObject("v_Pause", canvas);
  pause->AddComponent<pf::RectTransform>();
  // The test's pause screen is entered in the view manager's table by hand, so that ShowPop finds
  // it under v_Pause.
  views->dicUI[ViewType::v_Pause] = pause->AddComponent<PurchaseTestPauseScreen>();
  ControllerGameMain* game = SceneController<ControllerGameMain>();
  record->SetMGameState(GameState::InGame);
  game->mPauseGame(true);
  views->ShowPop(ViewType::v_Pause, true);
  views->ShowPop(ViewType::v_Shop, true);
  OpenStore();

  // With the pause pop-up still open, closing removes only the store. The shop and the pause
  // pop-up stay visible, the game stays paused with time at 0, and OnBuy is raised all the same.
  store->OnClick(store->gameObject().Find("back"));
  Frame();
  EXPECT_EQ(record->MGameState(), GameState::GamePause);
  EXPECT_EQ(pf::TimeScale(), 0);
  EXPECT_FALSE(Visible(ViewType::v_Purchase));
  EXPECT_TRUE(Visible(ViewType::v_Shop));
  EXPECT_TRUE(Visible(ViewType::v_Pause));
  EXPECT_EQ(closed, 1);
}

}  // namespace
