#include "data/player_data_prefs.h"

#include "platform/prefs.h"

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
