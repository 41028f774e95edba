#pragma once
// The sane range of every number the player record keeps in the store. A
// stored value outside its range (a hand-edited or damaged store) is
// corrected once, where the store is read; the game's own arithmetic then
// saturates at the same bounds, so a value in range stays in range.
#include <cstdint>

#include "core/saturating.h"

struct StoredRange {
  std::int32_t min;
  std::int32_t max;
};

// Nine digits: what every coin pill shows whole.
inline constexpr std::int32_t kMaxCoins = 999'999'999;
// Far above any level a player reaches (one level per turn), low enough that
// block lives derived from it stay far inside the int32 range.
inline constexpr std::int32_t kMaxLevel = 999'999;
// A volley of this many balls takes over 16 minutes to fire; a larger stored
// count would only make up objects until memory runs out.
inline constexpr std::int32_t kMaxBalls = 9'999;

inline constexpr StoredRange kCoinRange{0, kMaxCoins};
inline constexpr StoredRange kLevelRange{0, kMaxLevel};
inline constexpr StoredRange kBallCountRange{1, kMaxBalls};
// Counts of things and seconds: never below zero.
inline constexpr StoredRange kCountRange{0, kInt32Max};
// Epoch seconds of a past moment; 0 is "never".
inline constexpr StoredRange kEpochRange{0, kInt32Max};
// The coin-store video counter runs 0 to 3.
inline constexpr StoredRange kMoneyVideoCountRange{0, 3};
// The highest coin bucket the analytics know.
inline constexpr StoredRange kMoneyBucketRange{0, 100'000};
// At least the day of this launch.
inline constexpr StoredRange kLoginDaysRange{1, kInt32Max};
