/*
 * Checks that DrawingOrder returns input positions, stably sorted by order: in the last case both
 * -1 entries, 1 and 4, come first.
 */
#include <gtest/gtest.h>

#include "platform/render/draw_order.h"

using namespace pf;

TEST(DrawingOrder, LowerSortingOrdersDrawFirstAndTiesKeepHierarchyOrder) {
  struct Case {
    std::vector<int> orders;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{0, 0, 0}, {0, 1, 2}},
      {{2, 1, 0}, {2, 1, 0}},
      {{5, -1, 5, 0, -1}, {1, 4, 3, 0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawingOrder(c.orders), c.expected);
}
