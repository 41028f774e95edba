#pragma once
// What every benchmark program needs: timing, the 50th/99th percentile of
// one run's costs, the assets beside the program, and the late board they
// all measure on. Nothing here reaches past the board and the clock, so an
// older tree can build bench_frame with it for a side by side run.
#include <chrono>
#include <filesystem>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d);

// The value at fraction p of the sorted costs (0 for none).
double Percentile(std::vector<double> values, double p);

// One run's spread: its own median and 99th percentile, nothing kept from other runs.
struct Spread {
  double median = 0, p99 = 0;
};
Spread SpreadOf(const std::vector<double>& values);

// The assets folder of the tree the program was built in: the nearest
// folder above it that has assets/scenes.json; "assets" when none has.
std::filesystem::path FindAssets(const char* argv0);

// Fills every row but the death line with the rows of the level table up to
// `level`, as a player reaching that level would find the board.
void FillBoard(int level);

}  // namespace bench
