/*
 * Sorts indices instead of the orders themselves, stably so that ties stay put: {2, 0, 2, 1} gives
 * {1, 3, 0, 2}.
 */
#include "platform/render/draw_order.h"

#include <algorithm>
#include <numeric>

namespace pf {

std::vector<std::size_t> DrawingOrder(const std::vector<int>& sortingOrders) {
  std::vector<std::size_t> order(sortingOrders.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sortingOrders[a] < sortingOrders[b];
  });
  return order;
}

}  // namespace pf
