// When the player record lets an ad or an offer run.
#include <gtest/gtest.h>

#include "core/static_data.h"
#include "platform/clock.h"
#include "unit/services/services_test_env.h"

namespace {

// Checks the waits and limits by which the player record lets a video ad, a coin offer, a continue
// by video or the review prompt through. A typical test sets the record's times and counts, moves
// the fake clock with Wait and asks again, often one second before a limit and right at it.
// plugin.stringAnswer plays the plug-in's reply on whether a video is ready, "1" or "0", so a
// running cooldown can be told from a missing video.
class AdPacing : public services_test::ServicesTest {
 protected:
  static std::int32_t Now() { return ControllerDataBase::GetTimeSeconds(); }
  void Wait(double seconds) { pf::AdvanceFakeClock(seconds); }
};

TEST_F(AdPacing, TheCoinStoreVideoWaitsFiveMinutesTwiceAndTenHoursAfterTheThird) {
  plugin.stringAnswer = "1";
  EXPECT_EQ(record->ADMoneyShow(), 0) << "a fresh store offers it at once";
  // The first long wait comes on the third count, the next one four counts later, and the stored
  // count is then 3 again.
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
  // The last pass waited 35999 + 1 s after its count, so the stored start lies exactly 36000 s
  // back: asking for the remaining time does not move it.
  EXPECT_EQ(prefs().GetInt("lastGetMoneyVedioAd"), Now() - 36000);
}

// With one video counted the wait is 300 s, so 100 s after the start 200 s are left.
TEST_F(AdPacing, TheCoinStoreVideoCountsDownFromItsStart) {
  record->SetGetMoneyVideoCount(1);
  record->SetLastGetMoneyVideoAd(Now());
  Wait(100);
  EXPECT_EQ(record->ADMoneyShow(), 200);
}

// The limit is 900 s: refused at 899, allowed at 900. A video that is not ready refuses the ad
// even with the cooldown over.
TEST_F(AdPacing, AVideoAdWaitsFifteenMinutesAfterTheLastVideoOfferItem) {
  plugin.stringAnswer = "1";
  EXPECT_TRUE(record->ADVideoShow()) << "no item ever placed";
  record->SetLastVideoAdTime(Now());
  Wait(899);
  EXPECT_FALSE(record->ADVideoShow());
  Wait(1);
  EXPECT_TRUE(record->ADVideoShow());
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->ADVideoShow());
}

// Today's epoch seconds lie beyond a float's whole numbers: held as one, an
// item placed at 1798182477 was stored as 1798182528, 51 s ahead, and the
// cooldown ran on 128-second steps.
TEST_F(AdPacing, EpochSecondsUnderFloatKeysAreHeldAndStoredWhole) {
  pf::SetFakeNow({2026, 12, 25, 7, 7, 57});
  ASSERT_EQ(Now(), 1798182477);
  record->SetLastVideoAdTime(Now());
  // One second apart on purpose: as floats both times would round to the same 1798182528.
  record->SetLastIncentVideo(Now() + 1);
  prefs().CommitFrame();
  {
    // A second store on the same directory reads what CommitFrame wrote, not the values the first
    // one holds in memory.
    auto reopened = pf::PrefStore::Open(dataDir());
    EXPECT_EQ(reopened->GetDouble("lastVedioAdTime"), 1798182477.0);
    EXPECT_EQ(reopened->GetDouble("lastIncentVedio"), 1798182478.0);
  }
  // Cleared so that the values checked below can only come from LoadData.
  record->lastVideoAdTime = record->lastIncentVideo = 0;
  record->LoadData();
  EXPECT_EQ(record->LastVideoAdTime(), 1798182477.0);
  EXPECT_EQ(record->LastIncentVideo(), 1798182478.0);
  EXPECT_EQ(prefs().GetString("lastVedioAdTime", "a float"), "a float") << "still a float key";
  plugin.stringAnswer = "1";
  Wait(899);
  EXPECT_FALSE(record->ADVideoShow());
  Wait(1);
  EXPECT_TRUE(record->ADVideoShow());
}

// A step needs more than 1200 s times the count, which starts at 1: 1200 is refused, 1201 passes
// and raises the count to 2. ShowIncentVideo is thus no plain query, since a true answer spends
// the step.
TEST_F(AdPacing, TheInGameCoinOfferStepsByTwentyMinutesOfRunningTime) {
  plugin.stringAnswer = "1";
  record->InGameTime = 1200;
  EXPECT_FALSE(record->ShowIncentVideo());
  record->InGameTime = 1201;
  EXPECT_TRUE(record->ShowIncentVideo());
  EXPECT_EQ(record->ShowIncentVideoCount, 2);
  EXPECT_EQ(record->LastIncentVideo(), Now());
  EXPECT_FALSE(record->ShowIncentVideo()) << "the next step is past 2400 s";
  record->InGameTime = 2401;
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->ShowIncentVideo());
  EXPECT_EQ(record->ShowIncentVideoCount, 2) << "a step is spent only when the offer shows";
}

TEST_F(AdPacing, AContinueByVideoIsOfferedOncePerGameAndDay) {
  plugin.stringAnswer = "1";
  EXPECT_TRUE(record->RelifeVideoReady());
  record->SetVideoRelifeDate(pf::ShortDate(pf::DateOf(pf::Now())));
  record->SetRelifeVideo(1);
  EXPECT_FALSE(record->RelifeVideoReady());
  record->SetRelifeVideo(0);  // a new game
  EXPECT_TRUE(record->RelifeVideoReady());
  plugin.stringAnswer = "0";
  EXPECT_FALSE(record->RelifeVideoReady());
}

// Two minutes after 23:59 it is 00:01 of the next day. The per-game mark is still 1, so the
// changed date alone allows the video.
TEST_F(AdPacing, AContinueByVideoAtMidnightAllowsAnotherAfterIt) {
  plugin.stringAnswer = "1";
  pf::SetFakeNow({2024, 3, 10, 23, 59, 0, 0});
  record->SetVideoRelifeDate(pf::ShortDate(pf::DateOf(pf::Now())));
  record->SetRelifeVideo(1);
  EXPECT_FALSE(record->RelifeVideoReady());
  Wait(120);
  EXPECT_TRUE(record->RelifeVideoReady());
}

TEST_F(AdPacing, TheReviewPromptComesThreeTimesAWeekApartFromBestLevelHundred) {
  StaticData::TopLevel = 99;
  record->ShowReviewPrompt();
  EXPECT_TRUE(CallsOf("Guide").empty());

  StaticData::TopLevel = 150;
  record->ShowReviewPrompt();
  EXPECT_EQ(CallsOf("Guide").size(), 1u);
  EXPECT_EQ(prefs().GetInt("guidecount"), 1);
  EXPECT_EQ(prefs().GetInt("lastGuideTime"), Now());
  // Four more weeks pass but only two more prompts come, which with the first makes the limit of
  // three.
  for (int week = 0; week < 4; ++week) {
    Wait(604799);
    record->ShowReviewPrompt();
    Wait(1);
    record->ShowReviewPrompt();
  }
  EXPECT_EQ(CallsOf("Guide").size(), 3u) << "never a fourth time";
  EXPECT_EQ(plugin.Events(), std::vector<std::string>(3, "评论引导"));
}

TEST_F(AdPacing, TheReviewCountIsReadFromTheStore) {
  StaticData::TopLevel = 150;
  // Set past the record and without LoadData, so the limit holds only if the prompt looks the
  // count up in the store.
  prefs().SetInt("guidecount", 3);  // written by an earlier run
  record->ShowReviewPrompt();
  EXPECT_TRUE(CallsOf("Guide").empty());
}

}  // namespace
