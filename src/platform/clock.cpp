/*
 * Supplies wall-clock time and calendar arithmetic. Local time is counted in ticks of 100 ns from
 * 0001-01-01, and ToTicks and FromTicks convert between that count and date fields by way of day
 * numbers. One atomic holds either a fake time or a marker for the real clock; WallTicks, which
 * Now relies on, and UtcEpochMillis consult it at each call. The parsers accept a text only if the
 * whole of it fits the form and the date exists in the calendar.
 */
#include "platform/clock.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace pf {
namespace {

constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 0001-01-01 (where ticks start) to 1970-01-01.
constexpr int64_t kDaysFromYearOneTo1970 = 719'162;

// No fake clock set.
constexpr int64_t kRealClock = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> g_fake_ticks{kRealClock};

// Division in C++ rounds toward zero, while this rounds down, so that moments before the starting
// point fall in the earlier period: FloorDiv(-1, 400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Years are counted from March here, which puts the leap day at the end. January and February
  // therefore belong to the year before.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(year, 400);
  const int64_t year_of_era = year - era * 400;
  // The fraction gives the days from 1 March to the start of the month. For May, (153 * 2 + 2) / 5
  // = 61, the 31 days of March and the 30 of April.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146'097 + day_of_era - 719'468;
}

LocalDate CivilFromDays(int64_t days) {
  days += 719'468;
  const int64_t era = FloorDiv(days, 146'097);
  const int64_t day_of_era = days - era * 146'097;
  // Leap days are taken out before dividing by 365. For 1970-01-01, day 135080 of its era gives
  // (135080 - 92 + 3 - 0) / 365 = 369, the year that began in March 1969.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int64_t day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  // Shifted months 10 and 11 are January and February, which is why the year below gains 1 for
  // them.
  const int64_t month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int64_t DaysFromCivil(const LocalDate& d) { return DaysFromCivil(d.year, d.month, d.day); }

int64_t MillisecondOfDay(const LocalDateTime& t) {
  return ((int64_t{t.hour} * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

int64_t ToTicks(const LocalDateTime& t) {
  const int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDaysFromYearOneTo1970;
  return days * kTicksPerDay + MillisecondOfDay(t) * kTicksPerMillisecond;
}

LocalDateTime FromTicks(int64_t ticks) {
  const int64_t days = FloorDiv(ticks, kTicksPerDay);
  // Ticks below a whole millisecond are dropped, so converting back with ToTicks can lose up to
  // 9999 ticks.
  int64_t ms = (ticks - days * kTicksPerDay) / kTicksPerMillisecond;
  // The date of a day is worked out once: the clock is read on every block hit.
  thread_local int64_t cachedDays = std::numeric_limits<int64_t>::min();
  thread_local LocalDate cachedDate;
  if (days != cachedDays) {
    cachedDate = CivilFromDays(days - kDaysFromYearOneTo1970);
    cachedDays = days;
  }
  const LocalDate date = cachedDate;
  LocalDateTime t{date.year, date.month, date.day};
  t.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  t.second = static_cast<int>(ms % 60);
  ms /= 60;
  t.minute = static_cast<int>(ms % 60);
  t.hour = static_cast<int>(ms / 60);
  return t;
}

int64_t RealTicks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The local time of a second is worked out once: the clock is read on
  // every block hit, and the time-zone conversion is most of its cost.
  thread_local time_t cachedSecond = -1;
  thread_local int64_t cachedTicks = 0;
  if (now.tv_sec != cachedSecond) {
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    const LocalDateTime whole_second{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                     local.tm_hour,        local.tm_min,     local.tm_sec};
    cachedTicks = ToTicks(whole_second);
    cachedSecond = now.tv_sec;
  }
  return cachedTicks + now.tv_nsec / 100;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be from 1 to 12, because it indexes the table; IsCalendarDate tests that before it
// calls this.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCalendarDate(const LocalDate& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

// Reads min_digits..max_digits decimal digits at pos and moves pos past them.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t min_digits,
                              size_t max_digits) {
  int value = 0;
  size_t digits = 0;
  while (pos < text.size() && digits < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits < min_digits) return std::nullopt;
  return value;
}

bool ReadSeparator(std::string_view text, size_t& pos, char separator) {
  if (pos >= text.size() || text[pos] != separator) return false;
  ++pos;
  return true;
}

// A whole text of three numbers with one separator between them, the date's
// fields in the order given: the year of four digits, month and day of one
// or two. A real calendar date and nothing around it.
using DateField = int LocalDate::*;
std::optional<LocalDate> ParseDate(std::string_view text, char separator,
                                   const std::array<DateField, 3>& order) {
  LocalDate date;
  size_t pos = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && !ReadSeparator(text, pos, separator)) return std::nullopt;
    const bool year = order[i] == &LocalDate::year;
    const auto number = ReadNumber(text, pos, year ? 4 : 1, year ? 4 : 2);
    if (!number) return std::nullopt;
    date.*order[i] = *number;
  }
  if (pos != text.size() || !IsCalendarDate(date)) return std::nullopt;
  return date;
}

}  // namespace

LocalDateTime Now() { return FromTicks(WallTicks()); }

int64_t WallTicks() {
  const int64_t fake = g_fake_ticks.load();
  return fake == kRealClock ? RealTicks() : fake;
}

int64_t UtcEpochMillis() {
  const int64_t fake = g_fake_ticks.load();
  if (fake == kRealClock) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
  }
  const LocalDateTime t = FromTicks(fake);
  std::tm local{};
  local.tm_year = t.year - 1900;
  local.tm_mon = t.month - 1;
  local.tm_mday = t.day;
  local.tm_hour = t.hour;
  local.tm_min = t.minute;
  local.tm_sec = t.second;
  // The fake time is local, so mktime converts it by the process's time zone. The value -1 leaves
  // it to mktime to work out whether daylight saving time applies.
  local.tm_isdst = -1;
  return int64_t{mktime(&local)} * 1000 + t.millisecond;
}

// Counts seconds from 1970-01-01 in the local fields themselves, with no time zone applied.
// Milliseconds round to the nearest second, and halves to the even one: 1500 ms and 2500 ms both
// give 2. FloorDiv keeps rest between 0 and 999 for times before 1970 too.
int64_t LocalEpochSeconds(const LocalDateTime& t) {
  const int64_t ms = DaysFromCivil(t.year, t.month, t.day) * 86'400'000 + MillisecondOfDay(t);
  int64_t seconds = FloorDiv(ms, 1000);
  const int64_t rest = ms - seconds * 1000;
  if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
  return seconds;
}

// Going through ticks carries the sum across midnight and month ends, and negative seconds go
// back.
LocalDateTime AddSeconds(const LocalDateTime& t, int64_t seconds) {
  return FromTicks(ToTicks(t) + seconds * kTicksPerSecond);
}

LocalDate DateOf(const LocalDateTime& t) { return {t.year, t.month, t.day}; }

LocalDate AddDays(LocalDate date, int days) { return CivilFromDays(DaysFromCivil(date) + days); }

std::string ShortDate(LocalDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d/%04d", date.month, date.day, date.year);
  return text;
}

std::optional<LocalDate> ParseShortDate(std::string_view text) {
  return ParseDate(text, '/', {&LocalDate::month, &LocalDate::day, &LocalDate::year});
}

std::optional<LocalDate> ParseIsoDate(std::string_view text) {
  return ParseDate(text, '-', {&LocalDate::year, &LocalDate::month, &LocalDate::day});
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  const size_t t = text.find('T');
  if (t == std::string_view::npos || t != 10) return std::nullopt;
  const std::string_view day = text.substr(0, t);
  // With T at index 10, day has exactly ten characters, so both indexes are in range.
  if (day[4] != '-' || day[7] != '-') return std::nullopt;  // two-digit month and day
  const auto date = ParseIsoDate(day);
  if (!date) return std::nullopt;
  const std::string_view clock = text.substr(t + 1);
  size_t pos = 0;
  const auto hour = ReadNumber(clock, pos, 2, 2);
  if (!hour || !ReadSeparator(clock, pos, ':')) return std::nullopt;
  const auto minute = ReadNumber(clock, pos, 2, 2);
  if (!minute || !ReadSeparator(clock, pos, ':')) return std::nullopt;
  const auto second = ReadNumber(clock, pos, 2, 2);
  // Nothing may follow the seconds, so a fraction or a zone suffix such as Z is refused.
  if (!second || pos != clock.size()) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return LocalDateTime{date->year, date->month, date->day, *hour, *minute, *second};
}

void SetFakeNow(const LocalDateTime& t) { g_fake_ticks.store(ToTicks(t)); }

void AdvanceFakeClock(double seconds) {
  const auto delta = static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
  int64_t current = g_fake_ticks.load();
  // A failed exchange reloads current, so the step is added to a time that another thread has just
  // set instead of overwriting it. If the real clock is in use, or comes back meanwhile, the loop
  // ends without a change.
  while (current != kRealClock && !g_fake_ticks.compare_exchange_weak(current, current + delta)) {
  }
}

void UseRealClock() { g_fake_ticks.store(kRealClock); }

FakeClockScope::FakeClockScope(const LocalDateTime& start) {
  // A fake time already set is remembered so that nested scopes can restore the outer one.
  // previous_ticks_ stays empty when the real clock was running.
  const int64_t previous = g_fake_ticks.load();
  if (previous != kRealClock) previous_ticks_ = previous;
  SetFakeNow(start);
}

// An outer fake time returns as it was on entry; time advanced inside this scope is not carried
// over.
FakeClockScope::~FakeClockScope() { g_fake_ticks.store(previous_ticks_.value_or(kRealClock)); }

}  // namespace pf
