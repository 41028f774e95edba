/*
 * Lays children out in a grid of equal cells, filled row by row. GridShape turns the constraint
 * and the child count into columns and rows; Arrange places the children by it, and PreferredSize
 * takes its row count from it. Cell sizes come from cellSize, not from the children.
 */
#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/ui/layout.h"

namespace pf {
namespace {

// Rounds up: 7 by 3 gives 3. A divisor that is not positive gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

float Span(int count, float cell, float spacing) {
  return count > 0 ? count * cell + (count - 1) * spacing : 0;
}

}  // namespace

std::pair<int, int> GridLayoutGroup::GridShape(int n) const {
  int columns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    // The row count is an upper limit: 4 children with 3 rows give 2 columns, and so only 2 rows.
    columns = std::max(1, CeilDiv(n, std::max(1, constraintCount)));
  } else {
    float width = OwnRect().width - Padding(0);
    float step = cellSize.x + spacing.x;
    // A row has one gap fewer than cells, hence the added spacing: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3 columns. The small extra keeps rounding errors from losing a
    // column that just fits.
    if (step > 0)
      columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)));
  }
  return {columns, CeilDiv(n, columns)};
}

void GridLayoutGroup::Arrange() {
  std::vector<RectTransform*> children = LaidOutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  auto [columns, rows] = GridShape(n);
  // With fewer children than columns, only the filled columns are aligned and mirrored.
  int usedColumns = std::min(columns, n);
  Vec2 start{StartOffset(0, Span(usedColumns, cellSize.x, spacing.x)),
             StartOffset(1, Span(rows, cellSize.y, spacing.y))};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int column = i % columns;
    int row = i / columns;
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = rows - 1 - row;
    PlaceChild(*children[i], 0, start.x + (cellSize.x + spacing.x) * column, cellSize.x);
    PlaceChild(*children[i], 1, start.y + (cellSize.y + spacing.y) * row, cellSize.y);
  }
}

// Without a fixed count the width asks for a nearly square grid, 3 columns for 7 children,
// whatever the present width holds.
Vec2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LaidOutChildren().size());
  int columns = 0;
  if (constraint == GridConstraint::FixedColumnCount)
    columns = std::min(n, std::max(1, constraintCount));
  else if (constraint == GridConstraint::FixedRowCount)
    columns = CeilDiv(n, std::max(1, constraintCount));
  else
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  // The height follows the columns that the current width holds.
  int rows = n > 0 ? GridShape(n).second : 0;
  return {Padding(0) + Span(columns, cellSize.x, spacing.x),
          Padding(1) + Span(rows, cellSize.y, spacing.y)};
}

PF_REGISTER_COMPONENT(GridLayoutGroup)

}  // namespace pf
