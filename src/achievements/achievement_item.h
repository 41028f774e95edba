#pragma once
// One achievement of the catalogue: its texts in the language of the run,
// its reward, its state and the identifiers of the platform's achievement
// service.
#include <cstdint>
#include <string>

struct AchievementItem {
  std::int32_t _id = 0;
  std::string Title;
  std::string TitleCN;  // the analytics event names it in Chinese whatever the language
  std::string lockdis;
  std::string unlockdis;
  std::int32_t money = 0;
  std::string doneTime;  // short date of the unlock; empty while locked
  bool locked = true;
  std::string iosID;
  std::string score;
  char sp = '#';

  // The record of the saved form: id, "#", 0 or 1 for locked, "#", date.
  std::string SavedRecord() const;
};
