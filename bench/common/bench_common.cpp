/*
 * Turns clock durations into seconds, picks percentiles out of cost lists, finds the asset folder
 * by climbing from the program's path, and sets up the late-game board the benchmarks measure on.
 */
#include "common/bench_common.h"

#include <algorithm>

#include "core/static_data.h"
#if __has_include("board/board_controller.h")
#include "board/board_controller.h"
#else
// An older tree, built for a side by side run of bench_frame: the board's
// controller under its former names.
#include "board/little_block_loads.h"
#define BV_BOARD_FORMER_NAMES 1
#endif

namespace bench {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The index is cut down, not interpolated: for 10 costs, p 0.99 gives 8.91 and so the ninth
  // value; only p 1.0 reaches the largest.
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

Spread SpreadOf(const std::vector<double>& values) {
  return {Percentile(values, 0.5), Percentile(values, 0.99)};
}

std::filesystem::path FindAssets(const char* argv0) {
  // A root folder is its own parent, which ends the climb.
  for (std::filesystem::path dir = std::filesystem::absolute(argv0).parent_path();
       !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "assets" / "scenes.json")) return dir / "assets";
  return "assets";
}

void FillBoard(int level) {
  // Starts CubeBoxY levels short because the board is then stepped once per row; row 0 is emptied
  // after the last step.
  StaticData::Level = level - StaticData::CubeBoxY;
#ifdef BV_BOARD_FORMER_NAMES
  LittleBlockLoads* board = Single<LittleBlockLoads>::Instance();
  for (int row = 0; row < StaticData::CubeBoxY; ++row) board->LevelUp();
  board->ClearCube(0);
#else
  BoardController* board = Single<BoardController>::Instance();
  for (int row = 0; row < StaticData::CubeBoxY; ++row) board->StepBoard();
  board->ClearRow(0);
#endif
}

}  // namespace bench
