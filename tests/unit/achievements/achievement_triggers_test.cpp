// Which achievement each counter unlocks: exact thresholds, and the login
// streak from seven days on.
#include "achievements/achievement_triggers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Trigger = std::int32_t (*)(std::int32_t);

// One call of a trigger function and the id it must return, with -1 where the value unlocks
// nothing. The trigger text is there for the failure message, since a function pointer prints
// nothing readable.
struct Case {
  const char* trigger;
  Trigger idFor;
  std::int32_t value;
  std::int32_t id;
};

TEST(AchievementTriggers, UnlockTheIdOfTheThresholdTheValueEqualsExactly) {
  // Values beside or between thresholds guard the exact match: level 21 must not count as 20, nor
  // gift 100 as 50. Login gives 12 for 7 and everything tested above it, so a day seven that went
  // unreported is made up on day eight. Time and level share the ids 1 to 5.
  const Case cases[] = {
      {"level", LevelAchievementId, 20, 1},   {"level", LevelAchievementId, 50, 2},
      {"level", LevelAchievementId, 80, 3},   {"level", LevelAchievementId, 100, 4},
      {"level", LevelAchievementId, 150, 5},  {"level", LevelAchievementId, 200, 6},
      {"level", LevelAchievementId, 500, 7},  {"level", LevelAchievementId, 1000, 8},
      {"level", LevelAchievementId, 19, -1},  {"level", LevelAchievementId, 21, -1},
      {"level", LevelAchievementId, 0, -1},   {"level", LevelAchievementId, 1001, -1},
      {"clear", ClearAchievementId, 1, 9},    {"clear", ClearAchievementId, 20, 10},
      {"clear", ClearAchievementId, 100, 11}, {"clear", ClearAchievementId, 2, -1},
      {"clear", ClearAchievementId, 0, -1},   {"share", ShareAchievementId, 10, 16},
      {"share", ShareAchievementId, 20, 17},  {"share", ShareAchievementId, 100, 18},
      {"share", ShareAchievementId, 99, -1},  {"gift", GiftAchievementId, 50, 19},
      {"gift", GiftAchievementId, 200, 20},   {"gift", GiftAchievementId, 100, -1},
      {"time", TimeAchievementId, 60, 1},     {"time", TimeAchievementId, 180, 2},
      {"time", TimeAchievementId, 600, 3},    {"time", TimeAchievementId, 1800, 4},
      {"time", TimeAchievementId, 3600, 5},   {"time", TimeAchievementId, 61, -1},
      {"login", LoginAchievementId, 6, -1},   {"login", LoginAchievementId, 7, 12},
      {"login", LoginAchievementId, 8, 12},   {"login", LoginAchievementId, 400, 12},
      {"login", LoginAchievementId, 1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.idFor(c.value), c.id) << c.trigger << " " << c.value;
}

// Owned kinds unlock every achievement whose threshold they have reached, so
// a collection that grew past a threshold before it was lowered still counts.
TEST(AchievementTriggers, OwnedKindsUnlockEveryThresholdReached) {
  using Ids = std::vector<std::int32_t>;
  EXPECT_EQ(OwnedBallsAchievementIds(9), Ids{});
  EXPECT_EQ(OwnedBallsAchievementIds(10), (Ids{13}));
  // The thresholds are 10, 12 and 14, so 11 earns no more than 10 does.
  EXPECT_EQ(OwnedBallsAchievementIds(11), (Ids{13}));
  // The outer parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(OwnedBallsAchievementIds(12), (Ids{13, 14}));
  EXPECT_EQ(OwnedBallsAchievementIds(14), (Ids{13, 14, 15}));
  EXPECT_EQ(OwnedBallsAchievementIds(40), (Ids{13, 14, 15}));
}

}  // namespace
