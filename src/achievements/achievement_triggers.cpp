/*
 * Maps counter values to achievement ids through small threshold tables. The level, clear, share,
 * gift and time functions look for an exact match through IdAt, while the login and owned-balls
 * functions compare with >= and keep answering once a threshold is passed. Nothing is remembered
 * between calls, so asking again with the same value gives the same answer.
 */
#include "achievements/achievement_triggers.h"

#include <span>

namespace {

struct Threshold {
  std::int32_t value;
  std::int32_t id;
};

constexpr Threshold kLevel[] = {{20, 1},  {50, 2},  {80, 3},  {100, 4},
                                {150, 5}, {200, 6}, {500, 7}, {1000, 8}};
constexpr Threshold kClear[] = {{1, 9}, {20, 10}, {100, 11}};
constexpr Threshold kOwnedBalls[] = {{10, 13}, {12, 14}, {14, 15}};
constexpr Threshold kShare[] = {{10, 16}, {20, 17}, {100, 18}};
constexpr Threshold kGift[] = {{50, 19}, {200, 20}};
constexpr Threshold kTime[] = {{60, 1}, {180, 2}, {600, 3}, {1800, 4}, {3600, 5}};
constexpr std::int32_t kLoginDays = 7;
constexpr std::int32_t kLoginId = 12;

// Level 50 gives id 2 and level 51 gives kNoAchievement, so callers have to ask at each step of a
// counter.
std::int32_t IdAt(std::span<const Threshold> thresholds, std::int32_t value) {
  for (const Threshold& t : thresholds)
    if (t.value == value) return t.id;
  return kNoAchievement;
}

}  // namespace

std::int32_t LevelAchievementId(std::int32_t level) { return IdAt(kLevel, level); }
std::int32_t ClearAchievementId(std::int32_t clearCount) { return IdAt(kClear, clearCount); }
std::int32_t LoginAchievementId(std::int32_t loginCount) {
  return loginCount >= kLoginDays ? kLoginId : kNoAchievement;
}
std::vector<std::int32_t> OwnedBallsAchievementIds(std::int32_t owned) {
  std::vector<std::int32_t> ids;
  for (const Threshold& t : kOwnedBalls)
    if (owned >= t.value) ids.push_back(t.id);
  return ids;
}
std::int32_t ShareAchievementId(std::int32_t shareCount) { return IdAt(kShare, shareCount); }
std::int32_t GiftAchievementId(std::int32_t packageCount) { return IdAt(kGift, packageCount); }
std::int32_t TimeAchievementId(std::int32_t seconds) { return IdAt(kTime, seconds); }
