#pragma once
// The game's one source of uniform random numbers. A given seed gives the same
// sequence on every run and every platform; without a seed the source seeds
// itself from the system's entropy on first use.
#include <cstdint>

namespace pf {

void SeedRandom(uint64_t seed);

// An integer in [min_inclusive, max_exclusive); min_inclusive when the range
// is empty.
int RandomRange(int min_inclusive, int max_exclusive);
// A float between the two bounds, both included; the bounds may come in
// either order.
float RandomRange(float min_inclusive, float max_inclusive);
// A float in [0, 1], both ends included.
float RandomValue();

}  // namespace pf
