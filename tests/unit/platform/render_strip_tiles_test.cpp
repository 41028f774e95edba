/*
 * Checks how SplitIntoTiles cuts a strip into consecutive pieces. Each piece has a start and end
 * along the strip and the fraction of a tile it shows, so a last piece can be a tile cut short.
 */
#include <gtest/gtest.h>

#include "platform/render/strip_tiles.h"

using namespace pf;

namespace {

struct SplitCase {
  float length, tileLength;
  std::vector<StripTile> expected;
};

void ExpectTiles(const std::vector<StripTile>& actual, const std::vector<StripTile>& expected) {
  // ASSERT leaves this helper on a size mismatch, so the loop can't index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].start, expected[i].start, 1e-5f);
    EXPECT_NEAR(actual[i].end, expected[i].end, 1e-5f);
    EXPECT_NEAR(actual[i].fraction, expected[i].fraction, 1e-5f);
  }
}

}  // namespace

TEST(StripTiles, AStripIsWholeTilesThenOneTileCutShort) {
  // For length 3.5 and tile 2, the first piece covers 0 to 2 and the second the remaining 1.5,
  // which is 1.5 / 2 = 0.75 of a tile.
  const SplitCase cases[] = {
      {3.0f, 1, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}},
      {3.5f, 1, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 3.5f, 0.5f}}},
      {0.2f, 1, {{0, 0.2f, 0.2f}}},
      {3.0f, 2, {{0, 2, 1}, {2, 3, 0.5f}}},
      {3.5f, 2, {{0, 2, 1}, {2, 3.5f, 0.75f}}},
      {0.2f, 2, {{0, 0.2f, 0.1f}}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << ", tile " << c.tileLength);
    ExpectTiles(SplitIntoTiles(c.length, c.tileLength), c.expected);
  }
}

TEST(StripTiles, RoundingNoiseNeitherAddsASliverNorDropsATile) {
  // 0.1 + 0.2 is not exactly 0.3 in floats; such lengths come from tiling maths.
  ExpectTiles(SplitIntoTiles(0.1f + 0.2f, 0.1f), {{0, 0.1f, 1}, {0.1f, 0.2f, 1}, {0.2f, 0.3f, 1}});
  ExpectTiles(SplitIntoTiles(2.99999f, 1), {{0, 1, 1}, {1, 2, 1}, {2, 2.99999f, 1}});
}

TEST(StripTiles, NothingIsDrawnForAnEmptyStripOrTile) {
  EXPECT_TRUE(SplitIntoTiles(0, 1).empty());
  EXPECT_TRUE(SplitIntoTiles(-2, 1).empty());
  // A tile length of zero would never get along the strip, so it gives no pieces at all.
  EXPECT_TRUE(SplitIntoTiles(3, 0).empty());
  EXPECT_TRUE(SplitIntoTiles(3, -1).empty());
}

TEST(StripTiles, AnAbsurdTilingIsCappedInsteadOfMakingMillionsOfPieces) {
  // Uncapped, this would be 10 / 1e-6, or ten million pieces.
  auto tiles = SplitIntoTiles(10, 1e-6f);
  ASSERT_EQ(tiles.size(), static_cast<std::size_t>(kMaxStripTiles));
  // Even when capped, the pieces must reach the strip's end.
  EXPECT_NEAR(tiles.back().end, 10, 1e-3f);
}
