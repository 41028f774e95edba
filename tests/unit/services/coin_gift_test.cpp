// Coin gifts and the gift achievements: a gift counts once its coins are
// granted, by the in-game coin offer or by the coin store's video; an offer
// declined, a video closed early or none to show counts nothing. The 50th
// gift unlocks achievement 19 and the 200th achievement 20.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "achievements/achievement_controller.h"
#include "core/text_asset.h"
#include "unit/services/screen_test_env.h"

namespace {

const char* kGiftTable =
    "achievements\nheadings\n"
    "19,-,ach_gifts_50,50,Opened 50,300,礼物,领50,已领50,禮物,領50,已領50,Gift Taker,Open 50\n"
    "20,-,ach_gifts_200,200,Opened 200,800,礼包,领200,已领200,禮包,領200,已領200,Gifts,Open 200\n";

enum class Offer { InGame, CoinStore };

// How the player meets an offer: takes it or not (the store's offer is
// taken by its tap), whether a video is ready then, and the video's answer
// (nullptr when none is asked for).
struct Meeting {
  const char* how;
  Offer offer;
  bool taken;
  bool videoReady;
  const char* answer;
  bool granted;
};

class CoinGifts : public services_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    tracker = scene().CreateObject("AchievementController")->AddComponent<AchievementController>();
    tracker->achievemetAsset = std::make_shared<TextAsset>(kGiftTable);
    tracker->LoadData();
    // Enough running time for the in-game offer at every turn end.
    record->InGameTime = 1'000'000;
  }

  void Meet(const Meeting& m) {
    plugin.stringAnswer = m.videoReady ? "1" : "0";
    if (m.offer == Offer::InGame)
      MeetInGameOffer(m);
    else
      TapStoreOffer();
    if (m.answer) sdk->ControllerSDKCallBack(std::string("adsIncentivizedAd|") + m.answer);
  }
  void MeetInGameOffer(const Meeting& m) {
    plugin.stringAnswer = "1";  // the question needs a video to ask about
    ASSERT_TRUE(ads->ShowMoveGetMoney());
    Frame();
    plugin.stringAnswer = m.videoReady ? "1" : "0";
    ASSERT_TRUE(Tap(m.taken ? "yes" : "no"));
  }
  void TapStoreOffer() {
    record->SetLastGetMoneyVideoAd(0);  // the cooldown of the last store video is over
    if (!Visible(ViewType::v_Purchase)) {
      views->ShowPop(ViewType::v_Purchase, true);
      Frames(2);
    }
    ViewBase* store = Screen(ViewType::v_Purchase);
    store->OnClick(store->gameObject().Find("TOOL/ScrollRect/Grid/AdsMoney/AdsMoney"));
  }
  bool Unlocked(int id) const { return !tracker->dicAchievemet.Find(id)->locked; }

  AchievementController* tracker = nullptr;
};

TEST_F(CoinGifts, CountOnlyWhenTheirCoinsAreGranted) {
  const Meeting meetings[] = {
      {"in game, watched", Offer::InGame, true, true, "1", true},
      {"in game, declined", Offer::InGame, false, true, nullptr, false},
      {"in game, closed early", Offer::InGame, true, true, "0", false},
      {"in game, no video after all", Offer::InGame, true, false, nullptr, false},
      {"store, watched", Offer::CoinStore, true, true, "1", true},
      {"store, closed early", Offer::CoinStore, true, true, "0", false},
      {"store, no video", Offer::CoinStore, true, false, nullptr, false},
  };
  for (const Meeting& m : meetings) {
    SCOPED_TRACE(m.how);
    const std::int32_t gifts = record->PackageCount();
    const std::int32_t coins = record->Money();
    Meet(m);
    EXPECT_EQ(record->PackageCount(), gifts + (m.granted ? 1 : 0));
    EXPECT_EQ(prefs().GetInt("packageCount"), record->PackageCount());
    EXPECT_EQ(record->Money(), coins + (m.granted ? record->MoneyADvalue : 0));
    EXPECT_EQ(record->VideoTypeRelife, VideoType::Default);
    EXPECT_EQ(record->MGameState(), GameState::InGame) << "every in-game offer resumes the game";
  }
}

TEST_F(CoinGifts, TheFiftiethUnlocksNineteenAndTheTwoHundredthTwenty) {
  const Meeting inGame{"in game", Offer::InGame, true, true, "1", true};
  const Meeting store{"store", Offer::CoinStore, true, true, "1", true};
  record->SetPackageCount(48);
  Meet(store);
  EXPECT_FALSE(Unlocked(19));

  const std::int32_t coins = record->Money();
  Meet(inGame);
  EXPECT_EQ(record->PackageCount(), 50);
  EXPECT_TRUE(Unlocked(19));
  EXPECT_EQ(record->Money(), coins + record->MoneyADvalue + 300) << "the gift and the reward";
  EXPECT_FALSE(Unlocked(20));

  record->SetPackageCount(199);
  Meet(store);
  EXPECT_EQ(prefs().GetInt("packageCount"), 200);
  EXPECT_TRUE(Unlocked(20));
  Meet(inGame);
  EXPECT_EQ(record->PackageCount(), 201);
  EXPECT_EQ(plugin.EventCount("解锁成就：礼包"), 1) << "an unlock happens once";
}

}  // namespace
