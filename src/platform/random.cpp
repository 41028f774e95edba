#include "platform/random.h"

#include <algorithm>
#include <optional>
#include <random>

namespace pf {
namespace {

// std distributions differ between standard libraries, so only the engine
// (whose output the standard fixes) is used; the mapping to ranges is ours.
std::optional<std::mt19937_64>& Engine() {
  static std::optional<std::mt19937_64> engine;
  return engine;
}

uint64_t NextBits() {
  auto& engine = Engine();
  if (!engine) {
    std::random_device entropy;
    const uint64_t seed = (uint64_t{entropy()} << 32) ^ entropy();
    engine.emplace(seed);
  }
  return (*engine)();
}

// Uniform in [0, span) without modulo bias: draws below 2^64 mod span are
// redrawn, which leaves a whole number of copies of [0, span).
uint64_t UniformBelow(uint64_t span) {
  const uint64_t threshold = (0 - span) % span;
  uint64_t bits = NextBits();
  while (bits < threshold) bits = NextBits();
  return bits % span;
}

}  // namespace

void SeedRandom(uint64_t seed) { Engine().emplace(seed); }

int RandomRange(int min_inclusive, int max_exclusive) {
  if (max_exclusive <= min_inclusive) return min_inclusive;
  const uint64_t span = static_cast<uint64_t>(int64_t{max_exclusive} - min_inclusive);
  return static_cast<int>(min_inclusive + static_cast<int64_t>(UniformBelow(span)));
}

float RandomRange(float min_inclusive, float max_inclusive) {
  const double t = RandomValue();
  const double value = min_inclusive + (double{max_inclusive} - min_inclusive) * t;
  // Rounding to float must not step outside the bounds.
  return std::clamp(static_cast<float>(value), std::min(min_inclusive, max_inclusive),
                    std::max(min_inclusive, max_inclusive));
}

float RandomValue() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
  constexpr double kTop = (1 << 24) - 1;
  return static_cast<float>(static_cast<double>(NextBits() >> 40) / kTop);
}

}  // namespace pf
