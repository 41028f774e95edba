#pragma once
// How a tiled strip is cut into pieces of its picture: whole tiles from the
// start, then one tile cut short, so that no tile is ever stretched.
#include <vector>

namespace pf {

struct StripTile {
  float start = 0, end = 0;  // along the strip
  float fraction = 1;        // the part of the picture shown, from its bottom
  constexpr bool operator==(const StripTile&) const = default;
};

// More tiles than this stretch the tile instead (a strip nobody could read).
constexpr int kMaxStripTiles = 1024;

// Nothing for a length or tile length of 0 or less. A remainder within a
// ten-thousandth of a tile counts as none, so that 3 / 1 is three tiles.
std::vector<StripTile> SplitIntoTiles(float length, float tileLength);

}  // namespace pf
