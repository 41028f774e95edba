/*
 * Pins down which edges belong to a ScreenRect and what two of them have in common.
 */
#include <gtest/gtest.h>

#include "platform/painter.h"

using namespace pf;

TEST(ScreenRect, ContainsItsLowerAndLeftEdgesButNotItsUpperAndRightOnes) {
  // Position, then size: x runs from 10 to 40 and y from 20 to 60.
  ScreenRect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_FALSE(r.Contains({40, 30}));
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_FALSE(r.Contains({9.9f, 30}));
}

TEST(ScreenRect, IntersectionIsTheCommonPartOrEmpty) {
  struct Case {
    ScreenRect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},    // inside
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}},  // touching edges share nothing
      {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
  };
  // Checked both ways round, since the order must not matter, even for the corner of an empty
  // result.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Intersect(c.b), c.expected);
    EXPECT_EQ(c.b.Intersect(c.a), c.expected);
  }
}
