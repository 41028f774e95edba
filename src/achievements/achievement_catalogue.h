#pragma once
// The achievements by id, kept in the order of the table: the list screen
// and the saved form both follow that order, not the order of the ids.
#include <cstdint>
#include <vector>

#include "achievements/achievement_item.h"

class AchievementCatalogue {
 public:
  // False, and nothing added, when the id is already there.
  bool Add(AchievementItem item);
  AchievementItem* Find(std::int32_t id);
  const AchievementItem* Find(std::int32_t id) const;
  bool Contains(std::int32_t id) const { return Find(id) != nullptr; }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<AchievementItem> items_;
};
