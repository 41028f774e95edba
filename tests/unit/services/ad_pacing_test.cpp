// When the player record lets an ad or an offer run.
#include <gtest/gtest.h>

#include "core/static_data.h"
#include "platform/clock.h"
#include "unit/services/services_test_env.h"

namespace {

class AdPacing : public services_test::ServicesTest {
 protected:
  static std::int32_t Now() { return ControllerDateBase::GetTimeSeconds(); }
  void Wait(double seconds) { pf::AdvanceFakeClock(seconds); }
};

TEST_F(AdPacing, TheCoinStoreVideoWaitsFiveMinutesTwiceAndTenHoursAfterTheThird) {
  plugin.stringAnswer = "1";
  EXPECT_EQ(record->ADMoneyShow(), 0) << "a fresh store offers it at once";
  const std::int32_t expectedWait[] = {300, 300, 36000, 300, 300, 300, 36000};
  for (std::int32_t wait : expectedWait) {
    record->ADMoneyCount();
    EXPECT_EQ(record->ADMoneyShow(), wait);
    Wait(wait - 1);
    EXPECT_EQ(record->ADMoneyShow(), 1);
    Wait(1);
    EXPECT_EQ(record->ADMoneyShow(), 0);
  }
  EXPECT_EQ(prefs().GetInt("getMoneyVedioCount"), 3);
  EXPECT_EQ(prefs().GetInt("lastGetMoneyVedioAd"), Now() - 36000);
}

TEST_F(AdPacing, TheCoinStoreVideoCountsDownFromItsStart) {
  record->SetGetMoneyVedioCount(1);
  record->SetLastGetMoneyVedioAd(Now());
  Wait(100);
  EXPECT_EQ(record->ADMoneyShow(), 200);
}

TEST_F(AdPacing, AVideoAdWaitsFifteenMinutesAfterTheLastVideoOfferItem) {
  plugin.stringAnswer = "1";
  EXPECT_TRUE(record->ADVedioShow()) << "no item ever placed";
  record->SetLastVedioAdTime(Now());
  Wait(899);
  EXPECT_FALSE(record->ADVedioShow());
  Wait(1);
  EXPECT_TRUE(record->ADVedioShow());
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->ADVedioShow());
}

// Today's epoch seconds lie beyond a float's whole numbers: held as one, an
// item placed at 1798182477 was stored as 1798182528, 51 s ahead, and the
// cooldown ran on 128-second steps.
TEST_F(AdPacing, EpochSecondsUnderFloatKeysAreHeldAndStoredWhole) {
  pf::SetFakeNow({2026, 12, 25, 7, 7, 57});
  ASSERT_EQ(Now(), 1798182477);
  record->SetLastVedioAdTime(Now());
  record->SetLastIncentVedio(Now() + 1);
  prefs().CommitFrame();
  {
    auto reopened = pf::PrefStore::Open(dataDir());
    EXPECT_EQ(reopened->GetDouble("lastVedioAdTime"), 1798182477.0);
    EXPECT_EQ(reopened->GetDouble("lastIncentVedio"), 1798182478.0);
  }
  record->lastVedioAdTime = record->lastIncentVedio = 0;
  record->LoadData();
  EXPECT_EQ(record->LastVedioAdTime(), 1798182477.0);
  EXPECT_EQ(record->LastIncentVedio(), 1798182478.0);
  EXPECT_EQ(prefs().GetString("lastVedioAdTime", "a float"), "a float") << "still a float key";
  plugin.stringAnswer = "1";
  Wait(899);
  EXPECT_FALSE(record->ADVedioShow());
  Wait(1);
  EXPECT_TRUE(record->ADVedioShow());
}

TEST_F(AdPacing, TheInGameCoinOfferStepsByTwentyMinutesOfRunningTime) {
  plugin.stringAnswer = "1";
  record->InGameTime = 1200;
  EXPECT_FALSE(record->ShowIncentVedio());
  record->InGameTime = 1201;
  EXPECT_TRUE(record->ShowIncentVedio());
  EXPECT_EQ(record->ShowIncentVedioCount, 2);
  EXPECT_EQ(record->LastIncentVedio(), Now());
  EXPECT_FALSE(record->ShowIncentVedio()) << "the next step is past 2400 s";
  record->InGameTime = 2401;
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->ShowIncentVedio());
  EXPECT_EQ(record->ShowIncentVedioCount, 2) << "a step is spent only when the offer shows";
}

TEST_F(AdPacing, AContinueByVideoIsOfferedOncePerGameAndDay) {
  plugin.stringAnswer = "1";
  EXPECT_TRUE(record->RelifeVeido());
  record->SetVedioRelifeDate(pf::ShortDate(pf::DateOf(pf::Now())));
  record->SetRelifeVedio(1);
  EXPECT_FALSE(record->RelifeVeido());
  record->SetRelifeVedio(0);  // a new game
  EXPECT_TRUE(record->RelifeVeido());
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->RelifeVeido());
}

TEST_F(AdPacing, AContinueByVideoAtMidnightAllowsAnotherAfterIt) {
  plugin.stringAnswer = "1";
  pf::SetFakeNow({2024, 3, 10, 23, 59, 0, 0});
  record->SetVedioRelifeDate(pf::ShortDate(pf::DateOf(pf::Now())));
  record->SetRelifeVedio(1);
  EXPECT_FALSE(record->RelifeVeido());
  Wait(120);
  EXPECT_TRUE(record->RelifeVeido());
}

TEST_F(AdPacing, TheReviewPromptComesThreeTimesAWeekApartFromBestLevelHundred) {
  StaticData::TopLevel = 99;
  record->ShowGuid();
  EXPECT_TRUE(CallsOf("Guide").empty());

  StaticData::TopLevel = 150;
  record->ShowGuid();
  EXPECT_EQ(CallsOf("Guide").size(), 1u);
  EXPECT_EQ(prefs().GetInt("guidecount"), 1);
  EXPECT_EQ(prefs().GetInt("lastGuideTime"), Now());
  for (int week = 0; week < 4; ++week) {
    Wait(604799);
    record->ShowGuid();
    Wait(1);
    record->ShowGuid();
  }
  EXPECT_EQ(CallsOf("Guide").size(), 3u) << "never a fourth time";
  EXPECT_EQ(plugin.Events(), std::vector<std::string>(3, "评论引导"));
}

TEST_F(AdPacing, TheReviewCountIsReadFromTheStore) {
  StaticData::TopLevel = 150;
  prefs().SetInt("guidecount", 3);  // written by an earlier run
  record->ShowGuid();
  EXPECT_TRUE(CallsOf("Guide").empty());
}

}  // namespace
