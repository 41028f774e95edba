#pragma once
// Local (civil) date and time, the wall clock in ticks, short-date text, and a
// fake clock that tests set and advance. All arithmetic here is civil: no time
// zone or daylight-saving conversion happens after the local time is read.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

struct LocalDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  auto operator<=>(const LocalDate&) const = default;
};

struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  auto operator<=>(const LocalDateTime&) const = default;
};

// The local date and time now, or the fake clock while one is set.
LocalDateTime Now();
// 100-nanosecond ticks since 0001-01-01 00:00 local time, fake-aware.
int64_t WallTicks();

// Milliseconds since 1970-01-01 00:00 UTC, fake-aware: a set clock's local
// time is read in the machine's time zone.
int64_t UtcEpochMillis();

// Whole seconds from 1970-01-01 00:00 to t, both read as civil times;
// milliseconds round to the nearest second, halves to even.
int64_t LocalEpochSeconds(const LocalDateTime& t);

LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds);
LocalDate DateOf(const LocalDateTime& t);
LocalDate AddDays(LocalDate date, int days);

// The short date of the game's culture: M/d/yyyy, no leading zeros on month
// or day ("3/4/2018").
std::string ShortDate(LocalDate date);
// Strict M/d/yyyy: month and day of one or two digits (so "03/04/2018" is
// read too), a four-digit year and a real calendar date; nothing around it.
std::optional<LocalDate> ParseShortDate(std::string_view text);
// Strict yyyy-M-d ("1970-1-1"), with the same digit and calendar rules.
std::optional<LocalDate> ParseIsoDate(std::string_view text);
// Strict yyyy-MM-ddTHH:mm:ss ("2026-12-25T10:00:00"), a local time: two
// digits for every field but the year, a real date and time, nothing around it.
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

// A set clock, instead of the system's: tests set it, and so does a run
// with a fixed frame time or a given start time, whose host then moves it
// by each frame's seconds. While set, Now and WallTicks read it.
void SetFakeNow(const LocalDateTime& t);
// Moves a set clock forward (or back for negative seconds); has no effect
// while the real clock is in use.
void AdvanceFakeClock(double seconds);
void UseRealClock();

// Sets the fake clock for its lifetime, then puts back whatever clock was in
// use before (so scopes nest).
class FakeClockScope {
 public:
  explicit FakeClockScope(const LocalDateTime& start);
  ~FakeClockScope();
  FakeClockScope(const FakeClockScope&) = delete;
  FakeClockScope& operator=(const FakeClockScope&) = delete;

 private:
  std::optional<int64_t> previous_ticks_;
};

}  // namespace pf
