#pragma once
// Whole-number arithmetic for values that must stop at a bound instead of
// wrapping around: coins, levels, ball counts, counters and play seconds.
// A wrapped coin balance turns a rich player into a debtor; a wrapped level
// is a negative level. Both are undefined behaviour in C++ besides.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// a + b held within [lo, hi].
constexpr std::int32_t AddSaturated(std::int32_t a, std::int32_t b, std::int32_t lo = kInt32Min,
                                    std::int32_t hi = kInt32Max) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b, lo, hi));
}

// A float truncated toward zero and held within the int32 range; NaN gives 0.
inline std::int32_t TruncateSaturated(float value) {
  if (std::isnan(value)) return 0;
  // Compared in double: the int32 limits are not exact floats.
  const double d = std::trunc(static_cast<double>(value));
  if (d <= kInt32Min) return kInt32Min;
  if (d >= kInt32Max) return kInt32Max;
  return static_cast<std::int32_t>(d);
}
