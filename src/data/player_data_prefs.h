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

class PlayerDataPrefs {
 public:
  PlayerDataPrefs() = delete;

  static std::string GetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float value);
  // A float key at its full precision.
  static double GetDouble(std::string_view key, double value);
  static bool GetBool(std::string_view key, bool value);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetDouble(std::string_view key, double value);
  static void SetBool(std::string_view key, bool value);
};
