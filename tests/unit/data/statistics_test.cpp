/*
 * Covers the time and coin statistics the player record keeps and the analytics events it sends
 * through the plug-in. Balances and total play time are set directly to pin which values send an
 * event. Play time is also driven frame by frame through the engine, with a listener on the event
 * hub counting the ticks. Login days run on the fake clock, which the tests move or set instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/time.h"
#include "unit/data/record_test_env.h"

TEST(ClockText, WritesSecondsAsHoursMinutesSecondsWithDaysInFront) {
  struct Case {
    std::int32_t seconds;
    const char* text;
  };
  // 90061 is 86400 + 3600 + 60 + 1, hence 1:01:01:01. The day part appears only from 86400 on and
  // has no leading zero.
  const Case cases[] = {
      {0, "00:00:00"},       {59, "00:00:59"},
      {60, "00:01:00"},      {3725, "01:02:05"},
      {86399, "23:59:59"},   {86400, "1:00:00:00"},
      {90061, "1:01:01:01"}, {10 * 86400, "10:00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ControllerData::SecondToStri(c.seconds), c.text);
}

using RecordClock = game_test::GameTest;

TEST_F(RecordClock, CountsLocalSecondsSince1970) {
  // This date is 17594 whole days after the start of 1970, and 17594 * 86400 = 1520121600, so no
  // time zone offset enters the count.
  pf::SetFakeNow({2018, 3, 4, 0, 0, 0, 0});
  EXPECT_EQ(ControllerData::GetTimeSeconds(), 1520121600);
  // One day and one and a half seconds is 86401.5, whose even neighbour is 86402.
  pf::SetFakeNow({1970, 1, 2, 0, 0, 1, 500});  // half a second rounds to even
  EXPECT_EQ(ControllerData::GetTimeSeconds(), 86402);
}

using CoinReport = game_test::RecordTest;

TEST_F(CoinReport, EachBucketIsReportedOnceInRisingOrder) {
  // An event names a bucket and not the exact balance: nine balances give five events, and neither
  // 1005 nor 9000 appears among them.
  const std::int32_t balances[] = {1005, 1800, 2500, 499, 9000, 5000, 10000, 50000, 100000};
  for (std::int32_t b : balances) record->SetMoney(b);
  EXPECT_EQ(plugin.Events(),
            (std::vector<std::string>{"玩家金币数量:1000", "玩家金币数量:2000", "玩家金币数量:5000",
                                      "玩家金币数量:10000", "玩家金币数量:100000"}));
  EXPECT_EQ(prefs().GetInt("moneyHistroy", -1), 100000);
}

TEST_F(CoinReport, ABalanceInAGapAfterABucketReportsNothing) {
  record->SetMoney(5000);
  // Drops the event for 5000 so that the check below sees only what 9000 causes.
  plugin.calls.clear();
  record->SetMoney(9000);
  EXPECT_TRUE(plugin.Events().empty());
  EXPECT_EQ(record->MoneyHistory(), 5000);
}

TEST_F(CoinReport, ABalanceNotAboveTheReportedBucketIsStoredAndNotReported) {
  // Marks 2000 as already reported without going through SetMoney, so the 1500 that follows lies
  // below it.
  record->moneyHistory = 2000;
  record->SetMoney(1500);
  EXPECT_EQ(prefs().GetInt("money", -1), 1500);
  EXPECT_TRUE(plugin.calls.empty());
}

using PlayTimeReport = game_test::RecordTest;

TEST_F(PlayTimeReport, ReportsTheMilestonesOfTotalPlayTime) {
  struct Case {
    std::int32_t total;
    const char* event;  // nullptr: nothing reported
  };
  // Milestones must be hit exactly: 7200 reports but 7199 and 7201 do not. The full hours in this
  // table report, while 5400, an hour and a half, does not. 90000 seconds are 25 hours, written
  // with a day in front.
  const Case cases[] = {
      {59, nullptr},
      {60, "游戏总时长：00:01:00"},
      {300, "游戏总时长：00:05:00"},
      {600, "游戏总时长：00:10:00"},
      {1200, nullptr},
      {1800, "游戏总时长：00:30:00"},
      {3600, "游戏总时长：01:00:00"},
      {5400, nullptr},
      {7199, nullptr},
      {7200, "游戏总时长：02:00:00"},
      {7201, nullptr},
      {90000, "游戏总时长：1:01:00:00"},
  };
  for (const Case& c : cases) {
    plugin.calls.clear();
    record->SetGameTimeHistory(c.total);
    EXPECT_EQ(prefs().GetInt("gameTimeHistory", -1), c.total);
    const std::vector<std::string> expected =
        c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
    EXPECT_EQ(plugin.Events(), expected) << c.total;
  }
}

namespace {
struct TickListener {
  int history = 0;
  int inGame = 0;
  void OnTimeHistory() { ++history; }
  void OnTimeInGame() { ++inGame; }
};
}  // namespace

class PlayTimeTick : public game_test::RecordTest {
 protected:
  PlayTimeTick() {
    // The base constructor has already added the hub to the scene, so it can be looked up here.
    hub = SceneController<ControllerMessage>();
    hub->OnTimeHistory.Subscribe(&listener, &TickListener::OnTimeHistory);
    hub->OnTimeInGame.Subscribe(&listener, &TickListener::OnTimeInGame);
  }
  ~PlayTimeTick() override {
    // listener is a member of this class and is destroyed before the base fixture, so the hub must
    // let go of its address first.
    hub->OnTimeHistory.Unsubscribe(&listener, &TickListener::OnTimeHistory);
    hub->OnTimeInGame.Unsubscribe(&listener, &TickListener::OnTimeInGame);
  }
  void Frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) engine().Step(seconds);
  }
  ControllerMessage* hub = nullptr;
  TickListener listener;
};

TEST_F(PlayTimeTick, CountsOnceEachFullSecondOfRealTime) {
  // 59 frames stay just under a second. Two more follow instead of one, so the sum passes 1 even
  // if rounding leaves 60 frames slightly short.
  Frames(59, 1.0 / 60);
  EXPECT_EQ(record->InGameTime, 0);
  Frames(2, 1.0 / 60);
  EXPECT_EQ(record->InGameTime, 1);
  EXPECT_EQ(record->GameTimeHistory(), 1);
  EXPECT_EQ(prefs().GetInt("gameTimeHistory", -1), 1);
  EXPECT_EQ(listener.history, 1);
  // No game is in progress, so only the total play time ticks.
  EXPECT_EQ(listener.inGame, 0);
  EXPECT_EQ(record->GameTimeInGame(), 0);
}

TEST_F(PlayTimeTick, GoesOnWhileTheGameIsPaused) {
  // A time scale of 0 stops game time, so the tick must run on unscaled time: four frames of 0.5 s
  // still give 2.
  pf::SetTimeScale(0);
  Frames(4, 0.5);
  EXPECT_EQ(record->InGameTime, 2);
  EXPECT_EQ(listener.history, 2);
}

TEST_F(PlayTimeTick, ALongFrameCountsOneSecondOnly) {
  // Each 1.5 s frame ticks once and its remaining 0.5 s is dropped; counting all 4.5 s would give
  // 4 instead of 3.
  Frames(3, 1.5);
  EXPECT_EQ(record->InGameTime, 3);
  Frames(3, 0.6);  // 0.6, 1.2 -> tick and drop the rest, 0.6
  EXPECT_EQ(record->InGameTime, 4);
}

TEST_F(PlayTimeTick, CountsTheCurrentGameOnlyWhileOneIsInProgress) {
  // Starts the count for the current game. Two full seconds then pass the longest game of 1 set
  // below, so that rises to 2 as well.
  record->UpdateTimeInGame();
  record->gameTimeInGameHistory = 1;
  Frames(2, 1.0);
  EXPECT_EQ(record->GameTimeInGame(), 2);
  EXPECT_EQ(prefs().GetInt("gameTimeInGame", -1), 2);
  EXPECT_EQ(prefs().GetInt("gameTimeInGameHistory", -1), 2);
  EXPECT_EQ(listener.inGame, 2);

  // After the stop the current game stays at 2 while the total goes on to 4.
  record->UpdateTimeInGameStop();
  Frames(2, 1.0);
  EXPECT_EQ(record->GameTimeInGame(), 2);
  EXPECT_EQ(listener.inGame, 2);
  EXPECT_EQ(listener.history, 4);
}

TEST_F(PlayTimeTick, TheFirstMinuteOfPlayIsReported) {
  // One tick takes the total from 59 to 60, the first milestone, so the report also works from the
  // frame loop and not just from a direct call.
  record->gameTimeHistory = 59;
  Frames(1, 1.0);
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"游戏总时长：00:01:00"});
}

class LoginDays : public game_test::RecordTest {
 protected:
  // Moves the fake clock to the next launch, `days` calendar days later.
  void LaunchAfter(int days) { pf::AdvanceFakeClock(days * 86400.0); }
  static std::string Today() { return pf::ShortDate(pf::DateOf(pf::Now())); }
};

TEST_F(LoginDays, CountsConsecutiveCalendarDaysOfLaunches) {
  EXPECT_EQ(record->CalcLogin(), 1);  // first launch ever
  // The date is stored as month/day/year without leading zeros, and the fake clock starts on 10
  // March 2024.
  EXPECT_EQ(record->LoginTime(), "3/10/2024");
  EXPECT_EQ(prefs().GetString("loninTime", ""), "3/10/2024");
  LaunchAfter(1);
  EXPECT_EQ(record->CalcLogin(), 2);
  LaunchAfter(0);
  EXPECT_EQ(record->CalcLogin(), 2);  // a second launch the same day
  LaunchAfter(1);
  EXPECT_EQ(record->CalcLogin(), 3);
  EXPECT_EQ(prefs().GetInt("loginCount", -1), 3);
  // Two days on leaves one calendar day without a launch, so the run of 3 starts again at 1.
  LaunchAfter(2);
  EXPECT_EQ(record->CalcLogin(), 1);  // a day was missed
  EXPECT_EQ(record->LoginTime(), Today());
}

TEST_F(LoginDays, TheDayBeforeIsFoundAcrossMonthAndYearEnds) {
  struct Case {
    pf::LocalDateTime now;
    const char* stored;
  };
  // 2024 is a leap year, so the day before 1 March is 29 February. Comparing day numbers alone
  // would fail here and at the turn of the year.
  const Case cases[] = {
      {{2024, 3, 1, 0, 5, 0, 0}, "2/29/2024"},
      {{2025, 1, 1, 23, 59, 0, 0}, "12/31/2024"},
  };
  for (const Case& c : cases) {
    pf::SetFakeNow(c.now);
    record->loginTime = c.stored;
    // A continued run turns 4 into 5, while a date not recognized as yesterday would give 1.
    record->loginCount = 4;
    EXPECT_EQ(record->CalcLogin(), 5) << c.stored;
  }
}

TEST_F(LoginDays, AStoredDateAfterTodayStartsAgain) {
  // The stored date is one day ahead of the clock. Only a step of one day forward continues a run,
  // so the same distance backwards must reset the count to 1 and store today.
  record->loginTime = "3/11/2024";  // the clock was set back
  record->loginCount = 6;
  EXPECT_EQ(record->CalcLogin(), 1);
  EXPECT_EQ(record->LoginTime(), "3/10/2024");
}

TEST_F(LoginDays, AnUnreadableStoredDateCountsAsAGap) {
  record->loginTime = "yesterday";
  record->loginCount = 6;
  EXPECT_EQ(record->CalcLogin(), 1);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "yesterday"));
  // The unreadable text is replaced by today's date, so the next launch can be counted from it.
  EXPECT_EQ(record->LoginTime(), "3/10/2024");
}
