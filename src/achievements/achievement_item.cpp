/*
 * Joins id, lock flag and date into one record: "7#0#" plus the date once unlocked.
 */
#include "achievements/achievement_item.h"

std::string AchievementItem::SavedRecord() const {
  return std::to_string(_id) + sp + (locked ? '1' : '0') + sp + doneTime;
}
