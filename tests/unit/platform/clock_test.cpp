/*
 * Checks the calendar and clock functions: date text, date and second arithmetic, epoch counts,
 * and the wall clock in its real and fake forms. The plain functions are run over tables of values
 * chosen around leap days, month ends and malformed text. The clock tests switch one clock shared
 * by the process between fake and real, so FakeClockTest goes back to the real one after each
 * test. The time zone cases and the comparison with the system's local time use POSIX calls.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace pf {
namespace {

TEST(ShortDate, IsWrittenAsMonthDayYearWithoutLeadingZeros) {
  struct Case {
    LocalDate date;
    const char* text;
  };
  // Month and day have no leading zeros, but the year is filled up to four digits: the year 33
  // becomes "0033".
  const Case cases[] = {
      {{2018, 3, 4}, "3/4/2018"}, {{1999, 12, 31}, "12/31/1999"}, {{2024, 2, 29}, "2/29/2024"},
      {{1970, 1, 1}, "1/1/1970"}, {{2020, 10, 5}, "10/5/2020"},   {{33, 7, 9}, "7/9/0033"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortDate(c.date), c.text);
}

TEST(ShortDate, ParsesOnlyWholeRealCalendarDates) {
  struct Case {
    const char* text;
    std::optional<LocalDate> expected;
  };
  // The year needs exactly four digits and the other fields one or two, so "18", "20180" and "001"
  // are refused. A year divisible by 100 is a leap year just when 400 divides it: February 29
  // exists in 2000 but not in 1900. Blanks around the date are not skipped.
  const Case cases[] = {
      {"3/4/2018", LocalDate{2018, 3, 4}},
      {"12/31/1999", LocalDate{1999, 12, 31}},
      {"2/29/2024", LocalDate{2024, 2, 29}},
      {"2/29/2000", LocalDate{2000, 2, 29}},
      // Leading zeros are read, though ShortDate never writes them.
      {"03/04/2018", LocalDate{2018, 3, 4}},
      {"2/29/2023", std::nullopt},
      {"2/29/1900", std::nullopt},
      {"4/31/2018", std::nullopt},
      {"13/1/2018", std::nullopt},
      {"0/1/2018", std::nullopt},
      {"1/0/2018", std::nullopt},
      {"1/1/0000", std::nullopt},
      {"1/1/18", std::nullopt},
      {"1/1/20180", std::nullopt},
      {"001/1/2018", std::nullopt},
      {"1/1/2018 ", std::nullopt},
      {" 1/1/2018", std::nullopt},
      {"1-1-2018", std::nullopt},
      {"1/1", std::nullopt},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"a/b/cdef", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShortDate(c.text), c.expected) << c.text;
}

TEST(ShortDate, ReadsBackWhatItWrites) {
  LocalDate date{1999, 12, 25};
  // 800 days from 25 December 1999 reach 3 March 2002, passing the leap day of 2000, two more year
  // ends and one- and two-digit months and days.
  for (int i = 0; i < 800; ++i, date = AddDays(date, 1)) {
    EXPECT_EQ(ParseShortDate(ShortDate(date)), date) << ShortDate(date);
  }
}

TEST(IsoDate, ParsesYearMonthDayWithOneOrTwoDigitFields) {
  struct Case {
    const char* text;
    std::optional<LocalDate> expected;
  };
  // Month and day may have one digit, but the year must have four, so "70-1-1" is refused and not
  // read as 1970.
  const Case cases[] = {
      {"1970-1-1", LocalDate{1970, 1, 1}},
      {"2024-02-29", LocalDate{2024, 2, 29}},
      {"2023-2-29", std::nullopt},
      {"1970/1/1", std::nullopt},
      {"70-1-1", std::nullopt},
      {"1970-1-1x", std::nullopt},
      {"1970-13-1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIsoDate(c.text), c.expected) << c.text;
}

TEST(LocalDateTimeText, ParsesOnlyAWholeRealLocalTimeWithTwoDigitFields) {
  struct Case {
    const char* text;
    std::optional<LocalDateTime> expected;
  };
  // Stricter than ParseIsoDate: "2026-1-25" is refused for its one-digit month. Seconds are
  // required, 24:00 and second 60 are out of range, and a trailing Z is refused because the text
  // stands for local time.
  const Case cases[] = {
      {"2026-12-25T10:00:00", LocalDateTime{2026, 12, 25, 10, 0, 0}},
      {"2024-02-29T23:59:59", LocalDateTime{2024, 2, 29, 23, 59, 59}},
      {"2023-02-29T10:00:00", std::nullopt},
      {"2026-12-25T24:00:00", std::nullopt},
      {"2026-12-25T10:60:00", std::nullopt},
      {"2026-12-25T10:00:60", std::nullopt},
      {"2026-12-25 10:00:00", std::nullopt},
      {"2026-1-25T10:00:00", std::nullopt},
      {"2026-12-25T10:00", std::nullopt},
      {"2026-12-25T10:00:00Z", std::nullopt},
      {"2026-12-25T1:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLocalDateTime(c.text), c.expected) << c.text;
}

TEST(LocalEpochSeconds, CountsCivilSecondsSince1970) {
  struct Case {
    LocalDateTime time;
    int64_t seconds;
  };
  // The fields are counted as they stand, with no time zone: 01:02:03 is 3600 + 120 + 3 = 3723.
  // The 2038 case is 2^31, one more than a signed 32-bit count can hold, and the 1969 case shows
  // that the count goes below zero.
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 2, 0, 0, 0, 0}, 86'400},
      {{1970, 1, 1, 1, 2, 3, 0}, 3723},
      {{2000, 3, 1, 0, 0, 0, 0}, 951'868'800},
      {{2018, 3, 4, 12, 30, 15, 0}, 1'520'166'615},
      {{2038, 1, 19, 3, 14, 8, 0}, 2'147'483'648},
      {{1969, 12, 31, 23, 59, 59, 0}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalEpochSeconds(c.time), c.seconds) << c.seconds;
}

TEST(LocalEpochSeconds, RoundsMillisecondsToNearestWithHalvesToEven) {
  struct Case {
    int second;
    int millisecond;
    int64_t seconds;
  };
  // A half goes to the even second: 10.5 gives 10 but 11.5 gives 12. Rounding halves up would give
  // 11 for the first.
  const Case cases[] = {
      {10, 499, 10}, {10, 500, 10}, {11, 500, 12}, {10, 501, 11}, {10, 999, 11}, {0, 500, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalEpochSeconds({1970, 1, 1, 0, 0, c.second, c.millisecond}), c.seconds)
        << c.second << "." << c.millisecond;
  }
  // Before 1970 the rounding still goes to the even neighbour: -0.5 s -> 0, -1.5 s -> -2.
  EXPECT_EQ(LocalEpochSeconds({1969, 12, 31, 23, 59, 59, 500}), 0);
  EXPECT_EQ(LocalEpochSeconds({1969, 12, 31, 23, 59, 58, 500}), -2);
}

TEST(AddDays, CrossesMonthYearAndLeapDayBoundaries) {
  struct Case {
    LocalDate from;
    int days;
    LocalDate to;
  };
  // Steps in both directions, so going back over 1 March has to find the 29th in 2024 and the 28th
  // in 2023. The step of 366 days from 1 January 2024 crosses a leap year whole.
  const Case cases[] = {
      {{2018, 1, 31}, 1, {2018, 2, 1}},  {{2018, 2, 28}, 1, {2018, 3, 1}},
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2024, 2, 29}, 1, {2024, 3, 1}},
      {{1900, 2, 28}, 1, {1900, 3, 1}},  {{2000, 2, 28}, 1, {2000, 2, 29}},
      {{1999, 12, 31}, 1, {2000, 1, 1}}, {{2000, 1, 1}, -1, {1999, 12, 31}},
      {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2023, 3, 1}, -1, {2023, 2, 28}},
      {{2018, 3, 4}, 365, {2019, 3, 4}}, {{2024, 1, 1}, 366, {2025, 1, 1}},
      {{2018, 3, 4}, 0, {2018, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(AddDays(c.from, c.days), c.to) << ShortDate(c.from);
}

TEST(AddSeconds, CarriesIntoTheDateAndKeepsMilliseconds) {
  EXPECT_EQ(AddSeconds({1999, 12, 31, 23, 59, 59, 250}, 1),
            (LocalDateTime{2000, 1, 1, 0, 0, 0, 250}));
  // Going back 60 s from 00:00:30 borrows from the day and the month: 1 March 2024 becomes 29
  // February, 23:59:30.
  EXPECT_EQ(AddSeconds({2024, 3, 1, 0, 0, 30, 0}, -60),
            (LocalDateTime{2024, 2, 29, 23, 59, 30, 0}));
  EXPECT_EQ(AddSeconds({2018, 3, 4, 10, 0, 0, 0}, -86'400),
            (LocalDateTime{2018, 3, 3, 10, 0, 0, 0}));
}

TEST(LocalDateTime, OrdersByItsFieldsFromYearToMillisecond) {
  // Fields left out are zero, so the right side is midnight on the 5th. A later day wins over a
  // larger time of day and larger milliseconds.
  EXPECT_LT((LocalDateTime{2018, 3, 4, 23, 59, 59, 999}), (LocalDateTime{2018, 3, 5}));
  EXPECT_LT((LocalDateTime{2018, 3, 4, 0, 0, 0, 1}), (LocalDateTime{2018, 3, 4, 0, 0, 1, 0}));
  EXPECT_LT((LocalDate{2017, 12, 31}), (LocalDate{2018, 1, 1}));
  EXPECT_EQ(DateOf({2018, 3, 4, 13, 14, 15, 16}), (LocalDate{2018, 3, 4}));
}

class FakeClockTest : public ::testing::Test {
 protected:
  // The fake clock is shared by the process; left in place, it would give later tests a frozen
  // time.
  void TearDown() override { UseRealClock(); }
};

TEST_F(FakeClockTest, NowAndTicksReadTheFakeClockAndAdvanceWithIt) {
  SetFakeNow({2018, 3, 4, 23, 59, 59, 0});
  EXPECT_EQ(Now(), (LocalDateTime{2018, 3, 4, 23, 59, 59, 0}));
  const int64_t ticks = WallTicks();

  AdvanceFakeClock(1.25);
  EXPECT_EQ(Now(), (LocalDateTime{2018, 3, 5, 0, 0, 0, 250}));
  // A tick is 100 ns, so 1.25 s is 12,500,000 ticks. The same step carries 23:59:59 over midnight
  // and leaves 250 ms.
  EXPECT_EQ(WallTicks() - ticks, 12'500'000);

  AdvanceFakeClock(-86'400);
  EXPECT_EQ(Now(), (LocalDateTime{2018, 3, 4, 0, 0, 0, 250}));
}

TEST_F(FakeClockTest, TicksCountFromYearOne) {
  SetFakeNow({1, 1, 1, 0, 0, 0, 0});
  // Midnight on 1 January of year 1 is the zero point. From there to 1970 are 719,162 days of
  // 86,400 s with ten million ticks each, which is the second value below.
  EXPECT_EQ(WallTicks(), 0);
  // .NET's DateTime(1970, 1, 1).Ticks.
  SetFakeNow({1970, 1, 1, 0, 0, 0, 0});
  EXPECT_EQ(WallTicks(), 621'355'968'000'000'000);
}

TEST_F(FakeClockTest, AdvancingDoesNothingWhileTheRealClockRuns) {
  UseRealClock();
  // Ten years is far beyond the tolerance below, so an advance that did take effect could not go
  // unnoticed.
  AdvanceFakeClock(10 * 365 * 86'400.0);
  // The left side counts local civil seconds and time() counts UTC, so they differ by the zone
  // offset. 15 hours is wider than the offsets in use, which reach 14.
  EXPECT_NEAR(static_cast<double>(LocalEpochSeconds(Now())),
              static_cast<double>(std::time(nullptr)), 15 * 3600.0);
}

TEST_F(FakeClockTest, ScopesRestoreTheClockThatWasInUse) {
  const LocalDateTime outer{2020, 1, 1, 12, 0, 0, 0};
  SetFakeNow(outer);
  {
    FakeClockScope scope({2030, 6, 1});
    EXPECT_EQ(Now(), (LocalDateTime{2030, 6, 1}));
  }
  EXPECT_EQ(Now(), outer);

  // The other direction: a scope opened over the real clock must bring back the real clock, not
  // leave its own date standing.
  UseRealClock();
  { FakeClockScope scope({2030, 6, 1}); }
  EXPECT_NE(Now().year, 2030);
}

// Sets TZ for its lifetime: POSIX zone strings need no zone database.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; localtime_r need not do so by itself.
    tzset();
  }
  ~TimeZoneScope() {
    // An unset TZ and an empty one mean different things, so the optional records which it was and
    // an unset variable is removed again.
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST_F(FakeClockTest, UtcMillisOfASetClockReadItsLocalTimeInTheMachinesZone) {
  struct Case {
    const char* zone;
    int64_t millis;
  };
  // 2026-12-25 10:00:00.250 local time.
  const Case cases[] = {{"UTC0", 1'798'192'800'250},
                        {"CST-8", 1'798'192'800'250 - 8 * 3'600'000},
                        {"EST5", 1'798'192'800'250 + 5 * 3'600'000}};
  // POSIX zone strings count hours west as positive. CST-8 is thus 8 hours ahead of UTC, where
  // 10:00 local comes 8 hours earlier, and EST5 is 5 hours behind. The clock is set inside the
  // loop so that its local time is read in the zone of the case.
  for (const Case& c : cases) {
    TimeZoneScope zone(c.zone);
    SetFakeNow({2026, 12, 25, 10, 0, 0, 250});
    EXPECT_EQ(UtcEpochMillis(), c.millis) << c.zone;
    AdvanceFakeClock(1.5);
    EXPECT_EQ(UtcEpochMillis(), c.millis + 1500) << c.zone;
  }
}

// The system's local time of a moment, in ticks, read through the fake clock.
int64_t LocalTicksOf(const timespec& moment) {
  std::tm local{};
  localtime_r(&moment.tv_sec, &local);
  // The tm struct counts years from 1900 and months from 0, hence the two additions.
  SetFakeNow({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec});
  // A LocalDateTime goes no finer than milliseconds, so the fraction is added here as ticks of 100
  // ns: 1,500 ns gives 15.
  const int64_t ticks = WallTicks() + moment.tv_nsec / 100;
  // The caller reads the real clock again after this, so the fake one must not stay in place.
  UseRealClock();
  return ticks;
}

// The real clock works out a second's local time once and adds the fraction:
// every read lies between the system's local time just before and just after
// it, also across the turn of a second.
TEST(RealClock, AgreesWithTheSystemLocalTime) {
  UseRealClock();
  timespec start{};
  clock_gettime(CLOCK_REALTIME, &start);
  // Goes on until the second has turned, so the reads cover the moment when a local time kept for
  // the old second would be wrong.
  for (timespec before = start; before.tv_sec <= start.tv_sec;) {
    const int64_t ticks = WallTicks();
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &after);
    // The tick count and both system times are taken before LocalTicksOf switches the clock, so
    // the switching cannot disturb this round's reading.
    ASSERT_GE(ticks, LocalTicksOf(before));
    ASSERT_LE(ticks, LocalTicksOf(after));
    // The end of one interval is the start of the next, which leaves no gap in the time that is
    // checked.
    before = after;
  }
  const LocalDateTime now = Now();
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
}  // namespace pf
