#include "common/bench_common.h"

#include <algorithm>

#include "board/board_controller.h"
#include "core/static_data.h"

namespace bench {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

Spread SpreadOf(const std::vector<double>& values) {
  return {Percentile(values, 0.5), Percentile(values, 0.99)};
}

std::filesystem::path FindAssets(const char* argv0) {
  for (std::filesystem::path dir = std::filesystem::absolute(argv0).parent_path();
       !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets" / "scenes.json")) return dir / "assets";
  return "assets";
}

void FillBoard(int level) {
  BoardController* board = Single<BoardController>::Instance();
  StaticData::Level = level - StaticData::CubeBoxY;
  for (int row = 0; row < StaticData::CubeBoxY; ++row) board->StepBoard();
  board->ClearRow(0);
}

}  // namespace bench
