#pragma once
// The saved form of the achievements under the key "achievement": for each
// unlocked achievement, in catalogue order, ";" id "#" locked (0 or 1) "#"
// date, as in ";1#0#3/4/2018;9#0#3/5/2018". Empty: nothing unlocked.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SavedAchievement {
  std::int32_t id = 0;
  bool locked = false;  // exactly when the flag reads "1"
  std::string doneTime;
  std::string text;  // the record as it was stored
};

struct SavedAchievements {
  std::vector<SavedAchievement> records;
  // Non-empty parts without a numeric id and a date field, as they were
  // stored; the game cannot read them but does not throw them away.
  std::vector<std::string> unreadable;
};

// Empty parts (a leading ";") are skipped.
SavedAchievements ReadSavedAchievements(std::string_view text);

// ";" before each record text.
std::string JoinSavedRecords(const std::vector<std::string>& records);
