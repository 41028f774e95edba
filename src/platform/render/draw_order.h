#pragma once
// The order world renderers are drawn in: by sortingOrder, lowest first;
// equal orders keep their hierarchy order (depth first, parents before
// children, siblings in order).
#include <cstddef>
#include <vector>

namespace pf {

// sortingOrders[i] is the order of the i-th renderer in hierarchy order;
// the result lists the renderers' indices in drawing order.
std::vector<std::size_t> DrawingOrder(const std::vector<int>& sortingOrders);

}  // namespace pf
