// The tracker on a small table: loading the saved form, unlocking with its
// reward, save, platform report and analytics event, the triggers' counters,
// and saved ids the table no longer has.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "core/controller_message.h"
#include "data/player_data_prefs.h"
#include "ui/local_controller.h"
#include "ui/system_language.h"
#include "unit/data/record_test_env.h"

namespace {

// Runs an AchievementController in a test scene against a table of five rows, one for each of the
// level, clear, login, share and gift triggers. A test stores a saved form or a counter, loads the
// tracker, reports an event, and then looks at the places an unlock reaches: the catalogue item,
// the stored form, the coins, the OnMoney listeners, the platform report and the analytics event.
// The stored preferences are shared by all trackers of one test, which is how a later run of the
// game is played out.
const std::string kTable =
    "achievements\n"
    "id,-,platform id,score,unlocked,coins,zh title,zh locked,zh unlocked,tw title,tw locked,"
    "tw unlocked,title,locked\n"
    "1,-,ach_level_20,20,Reached 20,50,小试身手,到20,已到20,小試身手,到20,已到20,Warm Up,Reach 20\n"
    "9,-,ach_clear_1,1,Cleared 1,30,一扫而空,清1,已清1,一掃而空,清1,已清1,Sweep,Clear 1\n"
    "12,-,ach_login_7,7,Played 7,70,忠实玩家,7天,已7天,忠實玩家,7天,已7天,Loyal,Play 7\n"
    "16,-,ach_share_10,10,Shared 10,10,乐于分享,分10,已分10,樂於分享,分10,已分10,Sharer,Share 10\n"
    "19,-,ach_gift_50,50,Opened 50,90,礼物,领50,已领50,禮物,領50,已領50,Gifts,Open 50\n";

// Counts OnMoney as the start screen would hear it.
struct MoneyListener {
  int heard = 0;
  void OnMoney() { ++heard; }
};

class AchievementTracking : public game_test::RecordTest {
 protected:
  AchievementTracking() {
    record->LoadData();
    SceneController<ControllerMessage>()->OnMoney.Subscribe(&money, &MoneyListener::OnMoney);
  }
  ~AchievementTracking() override {
    // The listener dies with the fixture, so a hub that outlives it must not keep a pointer to it.
    // The hub may be gone by now, hence the null check.
    if (ControllerMessage* hub = ControllerMessage::Instance())
      hub->OnMoney.Unsubscribe(&money, &MoneyListener::OnMoney);
    ClearLanguageOverride();
  }

  // A tracker as start-up leaves it: created with the scene, then loaded.
  AchievementController* LoadTracker() {
    // Each call adds a new tracker that reads the same preferences, so a second call in a test
    // stands for the next run. The table must be in place before LoadData, which fills the
    // catalogue from it.
    pf::GameObject* object = scene().CreateObject("AchievementController");
    auto* tracker = object->AddComponent<AchievementController>();
    tracker->achievemetAsset = std::make_shared<TextAsset>(kTable);
    tracker->LoadData();
    return tracker;
  }

  // Call this before LoadTracker, because the text columns are chosen while the table is loaded.
  void UseLanguage(LType language) {
    ASSERT_TRUE(SetLanguageOverride(LTypeName(language), nullptr));
    scene().CreateObject("LocalController")->AddComponent<LocalController>();
  }

  // The default tells a key that was never written from one that holds an empty form.
  std::string Stored() { return PlayerDataPrefs::GetString("achievement", "(absent)"); }
  // The analytics events of unlocks (coin changes send events of their own).
  std::vector<std::string> UnlockEvents() const {
    std::vector<std::string> events;
    for (const std::string& event : plugin.Events())
      if (event.starts_with("解锁成就")) events.push_back(event);
    return events;
  }
  // A recorded call is a list of strings: the function name first, then the platform id and the
  // score.
  std::vector<game_test::FakePlugin::Call> ScoreReports() const {
    std::vector<game_test::FakePlugin::Call> reports;
    for (const auto& call : plugin.calls)
      if (call[0] == "AchievementsScore") reports.push_back(call);
    return reports;
  }

  MoneyListener money;
};

TEST_F(AchievementTracking, StoresAnEmptyFormWhenNothingWasSaved) {
  AchievementController* tracker = LoadTracker();
  EXPECT_TRUE(prefs().HasKey("achievement"));
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(tracker->Achievement(), "");
  ASSERT_EQ(tracker->dicAchievemet.size(), 5u);
  for (const AchievementItem& item : tracker->dicAchievemet) EXPECT_TRUE(item.locked);
}

TEST_F(AchievementTracking, AppliesTheSavedFormToTheCatalogue) {
  // Records have the form id#flag#date, with flag 0 for unlocked and 1 for still locked. The
  // doubled ; leaves an empty record, which is skipped, and 16 has no record at all and so stays
  // locked.
  PlayerDataPrefs::SetString("achievement", ";1#0#3/4/2018;;9#0#3/5/2018;12#1#");
  AchievementController* tracker = LoadTracker();
  const AchievementItem* level = tracker->dicAchievemet.Find(1);
  EXPECT_FALSE(level->locked);
  EXPECT_EQ(level->doneTime, "3/4/2018");
  EXPECT_FALSE(tracker->dicAchievemet.Find(9)->locked);
  EXPECT_EQ(tracker->dicAchievemet.Find(9)->doneTime, "3/5/2018");
  EXPECT_TRUE(tracker->dicAchievemet.Find(12)->locked);
  EXPECT_TRUE(tracker->dicAchievemet.Find(16)->locked);
  // Loading keeps the text exactly as it was saved, the doubled ; included.
  EXPECT_EQ(tracker->Achievement(), ";1#0#3/4/2018;;9#0#3/5/2018;12#1#");
}

TEST_F(AchievementTracking, ReachingLevelTwentyUnlocksAchievementOneOnce) {
  AchievementController* tracker = LoadTracker();
  // Read before the unlock, so that the checks measure the 50 coins of row 1 whatever the starting
  // balance is.
  const int coins = record->Money();
  tracker->ReportAchievementLevel(20);

  const AchievementItem* item = tracker->dicAchievemet.Find(1);
  EXPECT_FALSE(item->locked);
  EXPECT_EQ(item->doneTime, "3/10/2024");  // the test clock's day, as a short date
  EXPECT_EQ(Stored(), ";1#0#3/10/2024");
  EXPECT_EQ(record->Money(), coins + 50);
  EXPECT_EQ(prefs().GetInt("money", 0), coins + 50);
  EXPECT_EQ(money.heard, 1);
  ASSERT_EQ(ScoreReports().size(), 1u);
  EXPECT_EQ(ScoreReports()[0][1], "ach_level_20");
  EXPECT_EQ(ScoreReports()[0][2], "20");
  // The analytics event names it in Chinese even in an English game.
  EXPECT_EQ(UnlockEvents(), std::vector<std::string>{"解锁成就：小试身手"});

  // A later game that reaches level 20, in this run or the next, pays nothing.
  tracker->ReportAchievementLevel(20);
  // The call above meets an item unlocked in memory; this one meets a new tracker that knows of
  // the unlock from the saved form alone.
  LoadTracker()->ReportAchievementLevel(20);
  EXPECT_EQ(record->Money(), coins + 50);
  EXPECT_EQ(money.heard, 1);
  EXPECT_EQ(ScoreReports().size(), 1u);
  EXPECT_EQ(UnlockEvents().size(), 1u);
  EXPECT_EQ(Stored(), ";1#0#3/10/2024");
}

TEST_F(AchievementTracking, DoesNothingForValuesWithoutAThresholdOrNegativeIds) {
  AchievementController* tracker = LoadTracker();
  const int coins = record->Money();
  // The level must equal a threshold, so 21 and 19 both miss 20. The -1 below is what the trigger
  // functions return when nothing matches.
  tracker->ReportAchievementLevel(21);
  tracker->ReportAchievementLevel(19);
  tracker->ReportAchievement(-1);
  EXPECT_EQ(record->Money(), coins);
  EXPECT_EQ(Stored(), "");
  EXPECT_TRUE(ScoreReports().empty());
  EXPECT_TRUE(UnlockEvents().empty());
  EXPECT_EQ(money.heard, 0);
}

TEST_F(AchievementTracking, SavesInCatalogueOrderNotUnlockOrder) {
  AchievementController* tracker = LoadTracker();
  // ReportAchievementClear tests the count as it stands in the record and does not raise it, so it
  // has to be set first. A count of 1 gives id 9.
  record->SetClearCount(1);
  tracker->ReportAchievementClear();
  EXPECT_EQ(Stored(), ";9#0#3/10/2024");
  // One day, 86400 seconds, gives the second unlock a later date, so the form shows that the newer
  // record is written first.
  pf::AdvanceFakeClock(86400);
  tracker->ReportAchievementLevel(20);
  EXPECT_EQ(Stored(), ";1#0#3/11/2024;9#0#3/10/2024");
}

TEST_F(AchievementTracking, KeepsSavedRecordsTheTableNoLongerHas) {
  PlayerDataPrefs::SetString("achievement", ";7#0#1/2/2020;1#0#3/4/2018;x#0#5/5/2015");
  AchievementController* tracker = LoadTracker();
  EXPECT_FALSE(tracker->dicAchievemet.Find(1)->locked);
  EXPECT_FALSE(tracker->dicAchievemet.Contains(7));
  EXPECT_TRUE(log.Contains("saved achievement 7"));

  record->SetClearCount(1);
  tracker->ReportAchievementClear();
  // Catalogue items come first in table order, then the records that match no row in their saved
  // order: 7, which the table lacks, and x, which is not a number. Dropping the 7 would lose that
  // unlock for good, even if its row came back.
  const std::string expected = ";1#0#3/4/2018;9#0#3/10/2024;7#0#1/2/2020;x#0#5/5/2015";
  EXPECT_EQ(Stored(), expected);
  // The next run, with the same table, keeps them again.
  LoadTracker()->SaveData();
  EXPECT_EQ(Stored(), expected);
}

TEST_F(AchievementTracking, UnlocksTheLoginAchievementFromTheSeventhDayOn) {
  AchievementController* tracker = LoadTracker();
  record->SetLoginCount(6);
  tracker->ReportAchievementLogin();
  EXPECT_TRUE(tracker->dicAchievemet.Find(12)->locked);
  record->SetLoginCount(7);
  tracker->ReportAchievementLogin();
  EXPECT_FALSE(tracker->dicAchievemet.Find(12)->locked);
  // Taken after the day-seven reward, so that a second payment would show. The trigger gives id 12
  // for day 8 too; what prevents the payment is that the item is already unlocked.
  const int coins = record->Money();
  record->SetLoginCount(8);
  LoadTracker()->ReportAchievementLogin();  // a later start
  EXPECT_EQ(record->Money(), coins);
  EXPECT_EQ(UnlockEvents().size(), 1u);
}

TEST_F(AchievementTracking, CountsSharesAndGiftsBeforeTestingThem) {
  AchievementController* tracker = LoadTracker();
  // The report raises the counter itself and then tests the new value: nine calls leave 9, and the
  // tenth makes it 10, which gives id 16.
  for (int i = 0; i < 9; ++i) tracker->ReportAchievementShare();
  EXPECT_EQ(prefs().GetInt("shareCount", 0), 9);
  EXPECT_TRUE(tracker->dicAchievemet.Find(16)->locked);
  tracker->ReportAchievementShare();
  EXPECT_EQ(record->ShareCount(), 10);
  EXPECT_FALSE(tracker->dicAchievemet.Find(16)->locked);

  // Gifts follow the same order: 49 becomes 50 before the test, which gives id 19.
  record->SetPackageCount(49);
  tracker->ReportAchievementGetGift();
  EXPECT_EQ(prefs().GetInt("packageCount", 0), 50);
  EXPECT_FALSE(tracker->dicAchievemet.Find(19)->locked);
}

TEST_F(AchievementTracking, TakesTheChineseColumnsOnAChineseDevice) {
  UseLanguage(LType::chinese);
  AchievementController* tracker = LoadTracker();
  const AchievementItem* item = tracker->dicAchievemet.Find(1);
  EXPECT_EQ(item->Title, "小试身手");
  EXPECT_EQ(item->lockdis, "到20");
  EXPECT_EQ(item->unlockdis, "已到20");
  tracker->ReportAchievementLevel(20);
  EXPECT_EQ(UnlockEvents(), std::vector<std::string>{"解锁成就：小试身手"});
}

TEST_F(AchievementTracking, TakesTheTraditionalColumnsAndStillNamesTheEventInSimplified) {
  UseLanguage(LType::chinesetraditional);
  AchievementController* tracker = LoadTracker();
  EXPECT_EQ(tracker->dicAchievemet.Find(9)->Title, "一掃而空");
  record->SetClearCount(1);
  tracker->ReportAchievementClear();
  // The title shown comes from column 9 and the event's name from column 6, so here the two differ
  // in one character.
  EXPECT_EQ(UnlockEvents(), std::vector<std::string>{"解锁成就：一扫而空"});
}

}  // namespace
