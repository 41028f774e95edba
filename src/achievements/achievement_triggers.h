#pragma once
// Which achievement a counter unlocks: the id whose threshold the value
// equals exactly, or kNoAchievement. A counter passes each threshold once, so
// exact values unlock each achievement at the moment it is earned.
#include <cstdint>
#include <vector>

inline constexpr std::int32_t kNoAchievement = -1;

// The level just reached: 20, 50, 80, 100, 150, 200, 500, 1000 -> 1 to 8.
std::int32_t LevelAchievementId(std::int32_t level);
// Boards cleared: 1, 20, 100 -> 9, 10, 11.
std::int32_t ClearAchievementId(std::int32_t clearCount);
// Consecutive launch days: 7 or more -> 12; the tracker pays it only once.
std::int32_t LoginAchievementId(std::int32_t loginCount);
// Ball kinds owned: 10, 12, 14 (every kind the shop sells) -> 13, 14, 15;
// every id whose threshold owned has reached, lowest first, so that a
// player who owned more kinds before a threshold was lowered still gets it.
std::vector<std::int32_t> OwnedBallsAchievementIds(std::int32_t owned);
// Shares: 10, 20, 100 -> 16, 17, 18.
std::int32_t ShareAchievementId(std::int32_t shareCount);
// Gifts: 50, 200 -> 19, 20.
std::int32_t GiftAchievementId(std::int32_t packageCount);
// Seconds: 60, 180, 600, 1800, 3600 -> 1 to 5.
std::int32_t TimeAchievementId(std::int32_t seconds);
