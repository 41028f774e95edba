/*
 * Maps a coin balance or a play time to what is reported, using fixed thresholds and no state.
 */
#include "data/report_rules.h"

// Tested from the top down, so the first match wins: 9000 fails 10000, meets 8000 and gives 0.
std::int32_t CoinBucket(std::int32_t money) {
  if (money >= 100000) return 100000;
  if (money >= 20000) return 0;
  if (money >= 10000) return 10000;
  if (money >= 8000) return 0;
  if (money >= 5000) return 5000;
  if (money >= 2000) return 2000;
  if (money >= 1000) return 1000;
  if (money >= 500) return 500;
  return 0;
}

bool IsPlayTimeMilestone(std::int32_t seconds) {
  switch (seconds) {
    case 60:
    case 300:
    case 600:
    case 1800:
      return true;
    default:
      // The lower bound keeps 0 out, since 0 % 3600 is also 0. 7200 passes, 5400 does not.
      return seconds >= 3600 && seconds % 3600 == 0;
  }
}
