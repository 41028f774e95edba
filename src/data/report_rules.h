#pragma once
// Which values the analytics reports of the player record announce.
#include <cstdint>

// The coin bucket a balance falls in; 0 where nothing is reported (below 500,
// and the ranges 8000..9999 and 20000..99999).
std::int32_t CoinBucket(std::int32_t money);

// Total play time worth reporting: 60, 300, 600, 1800 and 3600 s, then every
// whole hour.
bool IsPlayTimeMilestone(std::int32_t seconds);
