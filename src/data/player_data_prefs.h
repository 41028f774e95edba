#pragma once
// Reads and writes of the preference store for the game's keys. A read of a
// missing key writes the default it was given, so after the first run every
// key the game reads exists. Booleans are stored as 1 / 0 and read as true
// only for exactly 1.
//
// A key stored as another kind than it is read as (a hand-edited store) is
// not rewritten: GetInt of a text gives the default, of a float the float
// truncated toward zero; GetFloat of a text gives the default; GetString of a
// number gives the default; GetBool follows GetInt (a text gives the default).
// The next Set of the key writes the right kind. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/stored_ranges.h"

class PlayerDataPrefs {
 public:
  PlayerDataPrefs() = delete;

  static std::string GetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float value);
  // A float key at its full precision.
  static double GetDouble(std::string_view key, double value);
  static bool GetBool(std::string_view key, bool value);

  // GetInt, with a stored value outside range corrected to its nearest bound:
  // the corrected value is stored and one warning line names the key.
  static std::int32_t GetIntWithin(std::string_view key, std::int32_t value, StoredRange range);
  // GetDouble, with a stored value that is not a finite number or lies below
  // min corrected to value (the default): stored, with one warning line.
  static double GetDoubleAtLeast(std::string_view key, double value, double min);
  // The one warning line of a stored value corrected at load:
  //   stored "PlayerBalls" was 0 (outside 1..9999); corrected to 1
  static void WarnCorrected(std::string_view key, std::string_view was, std::string_view why,
                            std::string_view now);
  // A number as those warning lines write it.
  static std::string FloatText(float value);
  static std::string FloatText(double value);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetDouble(std::string_view key, double value);
  static void SetBool(std::string_view key, bool value);
};
