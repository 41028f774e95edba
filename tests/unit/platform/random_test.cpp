/*
 * Checks the seeded random functions for their bounds, their spread and their repeatability.
 * SeedRandom sets state that later RandomRange and RandomValue calls share and advance, so tests
 * that depend on particular numbers seed first, and the order of the draws is part of the expected
 * result.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace pf {
namespace {

// Seeds anew on each call, so two calls with one seed must return equal lists whatever was drawn
// before.
std::vector<int> Draws(uint64_t seed, int count) {
  SeedRandom(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(RandomRange(0, 1000));
  return draws;
}

TEST(RandomRange, StaysInsideIntegerBoundsAndReachesBothEnds) {
  struct Case {
    int min;
    int max;
  };
  // The upper bound is exclusive: {7, 8} can only give 7, and {-3, 4} gives seven different
  // values.
  const Case cases[] = {{0, 2}, {-3, 4}, {7, 8}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  SeedRandom(7);
  for (const Case& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int value = RandomRange(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      ++seen[value];
    }
    // Widened to 64 bits so the subtraction cannot overflow an int.
    EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t{c.max} - c.min)) << c.min << ".." << c.max;
  }
}

TEST(RandomRange, CoversTheWholeIntRange) {
  SeedRandom(11);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // The width of this range, 2^32 - 1, does not fit an int, so a mapping that computes it in int
    // would overflow.
    const int value = RandomRange(INT_MIN, INT_MAX);
    negative |= value < 0;
    positive |= value > 0;
    ASSERT_LT(value, INT_MAX);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, ReturnsTheMinimumForAnEmptyIntegerRange) {
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomRange(7, 3), 7);
  EXPECT_EQ(RandomRange(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomRange, SpreadsIntegersEvenly) {
  SeedRandom(2024);
  std::map<int, int> counts;
  constexpr int kDraws = 60'000;
  for (int i = 0; i < kDraws; ++i) ++counts[RandomRange(0, 6)];
  // About 10,000 draws are expected for each value, give or take 1,000.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 60) << value;
}

TEST(RandomRange, StaysInsideFloatBoundsInEitherOrder) {
  SeedRandom(3);
  for (int i = 0; i < 5000; ++i) {
    const float up = RandomRange(-1.5f, 2.5f);
    ASSERT_GE(up, -1.5f);
    ASSERT_LE(up, 2.5f);
    const float down = RandomRange(0.3f, 0.1f);
    ASSERT_GE(down, 0.1f);
    ASSERT_LE(down, 0.3f);
  }
  EXPECT_EQ(RandomRange(0.7f, 0.7f), 0.7f);
}

TEST(RandomValue, LiesInTheUnitIntervalAndAveragesOneHalf) {
  SeedRandom(5);
  double sum = 0;
  constexpr int kDraws = 20'000;
  for (int i = 0; i < kDraws; ++i) {
    const float value = RandomValue();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(SeedRandom, RepeatsTheSequenceOfASeed) {
  EXPECT_EQ(Draws(42, 50), Draws(42, 50));
  EXPECT_NE(Draws(42, 50), Draws(43, 50));
}

// Fixed outputs for one seed: the mapping is ours and must not change between
// builds or standard libraries, or seeded runs stop being reproducible.
TEST(SeedRandom, GivesTheSameNumbersOnEveryPlatform) {
  // The draws below must keep their order: each takes the generator on from where the previous one
  // left it.
  SeedRandom(1234);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(RandomRange(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{472, 18, 550, 934, 375}));
  EXPECT_FLOAT_EQ(RandomValue(), 0.948733389f);
  EXPECT_FLOAT_EQ(RandomRange(-10.0f, 10.0f), 7.65075302f);
}

}  // namespace
}  // namespace pf
