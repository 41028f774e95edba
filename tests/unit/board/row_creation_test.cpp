/*
 * Checks how the board fills its top row, y = 7, and how the level tables steer that. A test
 * builds the board from table text, sets the shared StaticData::Level, then calls Create or a
 * single lookup and reads the result back. The level selects a band, the band's weights drive the
 * random draw of kinds, and a second table scales the life of blocks. Tests that judge the draws
 * seed the shared random source first, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include "platform/random.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;
using board_test::LevelTable;

class RowCreation : public BoardTest {};

}  // namespace

TEST_F(RowCreation, UsesTheGreatestThresholdNotAboveTheLevelOrElseTheSmallest) {
  // The last three numbers of the row are its weights in bands 1, 50 and 100. Level 49 still
  // belongs to band 1, 500 stays in band 100, and 0, below them all, falls back to 1.
  BuildBoard(LevelTable("1,50,100", "square,block,1,1,1,1"));
  for (auto [level, band] : {std::pair{49, 1}, {50, 50}, {500, 100}, {0, 1}, {100, 100}}) {
    StaticData::Level = level;
    EXPECT_EQ(board->GetLevel(), band) << "level " << level;
  }
}

TEST_F(RowCreation, WithoutBandsTheLevelBandIsZero) {
  // This controller gets no table, so each lookup has to answer with its fallback.
  BoardController empty;
  StaticData::Level = 30;
  EXPECT_EQ(empty.GetLevel(), 0);
  EXPECT_EQ(empty.GetLeveldicCount(0), 0);
  EXPECT_EQ(empty.CubeRandom(0, 0), BlockType::Default);
}

TEST_F(RowCreation, NeverDrawsTheTotalItselfSoTwoEqualWeightsAlwaysGiveTheFirst) {
  // Weights 1 and 1 total 2, and a draw stays below the total, so 1 is the one possible draw and
  // falls in the coin's share. The coin must stay listed first for Money to be the answer.
  BuildBoard(LevelTable("1", "coin,Money,7,1\nsquare,block,1,1"));
  pf::SeedRandom(7);
  EXPECT_EQ(board->GetLeveldicCount(1), 2);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(board->CubeRandom(1, 2), BlockType::Money);
}

TEST_F(RowCreation, DrawsEveryKindWithinItsShareOfTheTotalLessOne) {
  // Total 6: draws 1..5, so coin (1) gets one fifth, square (5) the rest.
  BuildBoard(LevelTable("1", "coin,Money,7,1\nsquare,block,1,5"));
  pf::SeedRandom(11);
  int coins = 0;
  for (int i = 0; i < 5000; ++i) coins += board->CubeRandom(1, 6) == BlockType::Money;
  // A draw that could also return the total would give coins one sixth, about 0.167, which lies
  // just outside this tolerance.
  EXPECT_NEAR(coins / 5000.0, 0.2, 0.03);
}

TEST_F(RowCreation, TheLifeMultiplierIsTheBandsTenthsOrATenthWithoutTable) {
  // The second table pairs thresholds with tenths: band 1 has 15, a factor of 1.5, and band 50 has
  // 20, a factor of 2.0.
  BuildBoard(board_test::kSquareBlocks, "1,50\n15,20");
  StaticData::Level = 49;
  EXPECT_FLOAT_EQ(board->GetLevelLife(), 1.5f);
  StaticData::Level = 60;
  EXPECT_FLOAT_EQ(board->GetLevelLife(), 2.0f);
  StaticData::Level = 0;  // below every threshold: the last pair walked, the smallest
  EXPECT_FLOAT_EQ(board->GetLevelLife(), 1.5f);
  BoardController withoutTable;
  EXPECT_FLOAT_EQ(withoutTable.GetLevelLife(), 0.1f);
}

TEST_F(RowCreation, PutsExactlyOneExtraBallItemInEveryNewRow) {
  BuildBoard(LevelTable("1", "square,block,1,3\ncoin,Money,7,3"));
  pf::SeedRandom(3);
  std::vector<int> columnsSeen(7);
  for (int level = 1; level <= 70; ++level) {
    // Stopping at 70 keeps the loop below level 101, where a video offer could first take a cell
    // of the row.
    StaticData::Level = level;
    board->Create();
    int items = 0;
    for (int x = 0; x < 7; ++x) items += At(x, 7).MBlockType() == BlockType::littleBallAdd;
    ASSERT_EQ(items, 1) << "level " << level;
    ++columnsSeen[BallColumn(7)];
  }
  for (int x = 0; x < 7; ++x) EXPECT_GT(columnsSeen[x], 0) << "column " << x;
}

TEST_F(RowCreation, GivesEveryCellOfAnOrdinaryRowTheLevelAsLifeAndMaxLife) {
  BuildBoard();
  StaticData::Level = 25;  // not a tenth level: nothing is boosted
  board->Create();
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(At(x, 7).Life(), 25) << x;
    EXPECT_EQ(At(x, 7).MaxLife, 25) << x;
  }
  // The number is read from a block, so the column of the extra ball item is avoided.
  EXPECT_EQ(At(BallColumn(7) == 0 ? 1 : 0, 7).TxtMesh()->text, "25");
}

// Level 20, multiplier 1.5: every cell up to and including the second block
// from the left has life 30 and its old MaxLife; the rest life and MaxLife 20.
TEST_F(RowCreation, OnATenthLevelBoostsTheFirstLevelTenthBlocksAndTheCellsBeforeThem) {
  BuildBoard(board_test::kSquareBlocks, "1\n15");
  for (std::uint64_t seed = 1; seed <= 7; ++seed) {
    pf::SeedRandom(seed);
    // The marker 3 differs from both 20 and 30, so a cell whose MaxLife was left alone can be told
    // from one that was written.
    for (int x = 0; x < 7; ++x) At(x, 7).MaxLife = 3;
    StaticData::Level = 20;
    board->Create();
    const int ball = BallColumn(7);
    // Level 20 boosts 20 / 10 = 2 blocks, and the ball item is not counted as one. With the ball
    // in column 0 the blocks are 1 and 2, with it in column 1 they are 0 and 2, otherwise 0 and 1.
    const int secondBlock = ball <= 1 ? 2 : 1;
    for (int x = 0; x < 7; ++x) {
      const bool boosted = x <= secondBlock;
      EXPECT_EQ(At(x, 7).Life(), boosted ? 30 : 20) << "seed " << seed << " x " << x;
      EXPECT_EQ(At(x, 7).MaxLife, boosted ? 3 : 20) << "seed " << seed << " x " << x;
    }
  }
}

TEST_F(RowCreation, AMultiplierThatMakesLifeZeroBreaksTheNewBlocksAtOnce) {
  // Zero tenths give a factor of 0. Level 10 boosts one block, whose life becomes 10 * 0 = 0.
  BuildBoard(board_test::kSquareBlocks, "1\n0");
  StaticData::Level = 10;
  board->Create();
  const int first = BallColumn(7) == 0 ? 1 : 0;
  EXPECT_EQ(At(first, 7).MBlockType(), BlockType::Default);
  EXPECT_EQ(At(first, 7).Life(), 0);
  EXPECT_TRUE(board->lstGameTemp[1]->activeSelf());  // the break effect showed
}

TEST_F(RowCreation, WithoutAnyBandEveryRowHoldsOnlyTheExtraBallItemAndSaysSoOnce) {
  // The table ends at its column titles, with no row of a kind below them, so there is nothing to
  // draw from.
  BuildBoard("heading\nprefix,Prefabs/Cube/\nname,visual,kind,1");
  for (int level = 1; level <= 3; ++level) {
    StaticData::Level = level;
    board->Create();
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(At(x, 7).MBlockType(),
                x == BallColumn(7) ? BlockType::littleBallAdd : BlockType::Default);
  }
  EXPECT_EQ(log.Count("the level table has no level band"), 1);
}

struct VideoOfferCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* label;
  int level;
  // Level of the previous offer; the next one needs a gap of more than ten levels.
  int adLevel;
  const char* ready;  // the plug-in's answer to adsVideoAdReady
  double lastVideoAdTime;
  bool placed;
};

class RowCreationVideoOffer : public BoardTest,
                              public ::testing::WithParamInterface<VideoOfferCase> {
 protected:
  int CountInTopRow(BlockType type) {
    int n = 0;
    for (int x = 0; x < 7; ++x) n += At(x, 7).MBlockType() == type;
    return n;
  }
};

TEST_P(RowCreationVideoOffer, PlacesOneOfferOnlyPastLevel100TenLevelsOnWithAVideoReadyAndCooled) {
  const VideoOfferCase& c = GetParam();
  BuildBoard(LevelTable("1", "square,block,1,3"));
  // The fake plug-in gives this answer to whichever string call it gets, so it must be set before
  // Create asks.
  plugin.stringAnswer = c.ready;
  record->SetLastVideoAdTime(c.lastVideoAdTime);
  board->adLevel = c.adLevel;
  StaticData::Level = c.level;
  board->Create();

  EXPECT_EQ(CountInTopRow(BlockType::AD), c.placed ? 1 : 0);
  EXPECT_EQ(CountInTopRow(BlockType::littleBallAdd), 1);
  const auto events = plugin.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "视屏道具出现"), c.placed ? 1 : 0);
  if (c.placed) {
    EXPECT_EQ(board->adLevel, c.level);
    EXPECT_EQ(record->LastVideoAdTime(), ControllerDataBase::GetTimeSeconds());
  } else {
    EXPECT_EQ(board->adLevel, c.adLevel);
  }
  // The plug-in is asked about a video only once the level conditions hold.
  const bool levelsHold = c.level > 100 && c.adLevel < c.level - 10;
  // The case cooldown_not_over expects the question too: the cooldown blocks the offer but not the
  // asking.
  EXPECT_EQ(!plugin.stringCalls.empty(), levelsHold);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCreationVideoOffer,
    ::testing::Values(VideoOfferCase{"placed", 101, 0, "1", 0, true},
                      VideoOfferCase{"level_100_is_too_early", 100, 0, "1", 0, false},
                      VideoOfferCase{"ten_levels_after_the_last", 111, 101, "1", 0, false},
                      VideoOfferCase{"eleven_levels_after_the_last", 112, 101, "1", 0, true},
                      VideoOfferCase{"no_video_ready", 150, 0, "0", 0, false},
                      VideoOfferCase{"cooldown_not_over", 150, 0, "1", 1.0e12f, false}),
    [](const auto& info) { return info.param.label; });
