/*
 * Divides a strip's length by a tile length and returns the pieces in order, each starting where
 * the one before ends.
 */
#include "platform/render/strip_tiles.h"

#include <algorithm>
#include <cmath>

namespace pf {

std::vector<StripTile> SplitIntoTiles(float length, float tileLength) {
  std::vector<StripTile> tiles;
  // Written as negations so that NaN is turned away too.
  if (!(length > 0) || !(tileLength > 0)) return tiles;
  if (length / tileLength > kMaxStripTiles) tileLength = length / kMaxStripTiles;
  constexpr float kTolerance = 1e-4f;
  float count = length / tileLength;
  int whole = static_cast<int>(std::floor(count + kTolerance));
  for (int i = 0; i < whole; ++i) {
    float start = static_cast<float>(i) * tileLength;
    // With kTolerance 2.99995 tiles count as 3, so the last one is clamped to the strip's end.
    tiles.push_back(
        {start, i + 1 == whole ? std::min(length, start + tileLength) : start + tileLength, 1});
  }
  float rest = count - static_cast<float>(whole);
  if (rest > kTolerance) tiles.push_back({static_cast<float>(whole) * tileLength, length, rest});
  return tiles;
}

}  // namespace pf
