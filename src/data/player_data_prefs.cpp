/*
 * Puts typed reads and writes over pf::Prefs and holds no values of its own. The plain reads fill
 * in missing keys, and the checked reads build on them: they fetch through GetInt or GetDouble,
 * test the result, log a correction and write it back through the matching setter. A bad value is
 * therefore replaced in the store as well as in the result.
 */
#include "data/player_data_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/prefs.h"

// HasKey tells a missing key from one that holds an empty text; only the missing one is written.
std::string PlayerDataPrefs::GetString(std::string_view key, std::string_view value) {
  if (pf::Prefs().HasKey(key)) return pf::Prefs().GetString(key, value);
  SetString(key, value);
  return std::string(value);
}

std::int32_t PlayerDataPrefs::GetInt(std::string_view key, std::int32_t value) {
  if (pf::Prefs().HasKey(key)) return pf::Prefs().GetInt(key, value);
  SetInt(key, value);
  return value;
}

float PlayerDataPrefs::GetFloat(std::string_view key, float value) {
  if (pf::Prefs().HasKey(key)) return pf::Prefs().GetFloat(key, value);
  SetFloat(key, value);
  return value;
}

double PlayerDataPrefs::GetDouble(std::string_view key, double value) {
  if (pf::Prefs().HasKey(key)) return pf::Prefs().GetDouble(key, value);
  SetDouble(key, value);
  return value;
}

// Going through GetInt also creates a missing key as 1 or 0. A stored 2 reads as false.
bool PlayerDataPrefs::GetBool(std::string_view key, bool value) {
  return GetInt(key, value ? 1 : 0) == 1;
}

void PlayerDataPrefs::SetString(std::string_view key, std::string_view value) {
  pf::Prefs().SetString(key, value);
}

void PlayerDataPrefs::SetInt(std::string_view key, std::int32_t value) {
  pf::Prefs().SetInt(key, value);
}

void PlayerDataPrefs::SetFloat(std::string_view key, float value) {
  pf::Prefs().SetFloat(key, value);
}

void PlayerDataPrefs::SetDouble(std::string_view key, double value) {
  pf::Prefs().SetDouble(key, value);
}

void PlayerDataPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The default is checked too, since GetInt returns it for a missing key; one outside the range
// would be clamped and logged like a stored value. With the range 0..3, a stored 7 becomes 3 and
// -2 becomes 0.
std::int32_t PlayerDataPrefs::GetIntWithin(std::string_view key, std::int32_t value,
                                           StoredRange range) {
  const std::int32_t stored = GetInt(key, value);
  if (stored >= range.min && stored <= range.max) return stored;
  // std::clamp needs min to be no greater than max, so each StoredRange must keep that order.
  const std::int32_t corrected = std::clamp(stored, range.min, range.max);
  WarnCorrected(key, std::to_string(stored),
                "outside " + std::to_string(range.min) + ".." + std::to_string(range.max),
                std::to_string(corrected));
  SetInt(key, corrected);
  return corrected;
}

// A bad value falls back to the default, not to min: with default 12 and min 0, a stored -5 gives
// 12. The default itself is not checked, so callers must pass a finite one that is at least min.
double PlayerDataPrefs::GetDoubleAtLeast(std::string_view key, double value, double min) {
  const double stored = GetDouble(key, value);
  // NaN already fails the comparison with min; isfinite is what stops positive infinity.
  if (std::isfinite(stored) && stored >= min) return stored;
  WarnCorrected(key, FloatText(stored), "not a finite number from " + FloatText(min),
                FloatText(value));
  SetDouble(key, value);
  return value;
}

// This only logs; the caller stores the corrected value itself.
void PlayerDataPrefs::WarnCorrected(std::string_view key, std::string_view was,
                                    std::string_view why, std::string_view now) {
  pf::LogWarning("stored \"" + std::string(key) + "\" was " + std::string(was) + " (" +
                 std::string(why) + "); corrected to " + std::string(now));
}

std::string PlayerDataPrefs::FloatText(float value) {
  // The shortest text that reads back as the same float: "0.51", "3e+38", "inf".
  // (fmt, not std::to_chars: the browser build's C++ library has no floating-point to_chars.)
  return fmt::format("{}", value);
}

// Formats at double precision: 1700000000.5 would lose its fraction if it were narrowed to float
// first.
std::string PlayerDataPrefs::FloatText(double value) { return fmt::format("{}", value); }
