/*
 * Stores the achievements in a vector in the order they were added and finds one by walking it.
 */
#include "achievements/achievement_catalogue.h"

#include <algorithm>

bool AchievementCatalogue::Add(AchievementItem item) {
  if (Contains(item._id)) return false;
  items_.push_back(std::move(item));
  return true;
}

// The pointer leads into the vector, so a later Add or clear can invalidate it.
AchievementItem* AchievementCatalogue::Find(std::int32_t id) {
  auto it = std::find_if(items_.begin(), items_.end(),
                         [id](const AchievementItem& item) { return item._id == id; });
  return it == items_.end() ? nullptr : &*it;
}

const AchievementItem* AchievementCatalogue::Find(std::int32_t id) const {
  return const_cast<AchievementCatalogue*>(this)->Find(id);
}
