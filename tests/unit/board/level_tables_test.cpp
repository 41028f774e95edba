/*
 * Feeds small comma-separated texts to the two table readers and checks the bands, the visuals and
 * the exact error text they return. Both readers are plain functions from a text to a result, so
 * no board or engine is needed. They take the columns from last to first and stop at the first
 * error, which decides how much of a broken table is kept.
 */
#include "board/level_tables.h"

#include <gtest/gtest.h>

namespace {

using Weights = std::vector<std::pair<BlockType, std::int32_t>>;

// The 9s stand under the empty header field, so they would show up in the weights if that column
// were read. The spaces around "block" are there for the trimming check.
const char* const kTable =
    "heading\n"
    "prefix,Cells/,ignored\n"
    "name,visual,kind,1,,50,100\n"
    "empty,none,0,5,9,4,3\n"
    "square, block ,1,2,9,6,7\n"
    "coin,Money,7,1,9,1,0\n";

}  // namespace

TEST(LevelTable, HoldsTheBandsFromTheLastColumnToTheFirstWithKindsInRowOrder) {
  const LevelTableRead read = ReadLevelTable(kTable);
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.bands.size(), 3u);  // the empty header field is no column
  EXPECT_EQ(read.bands[0].level, 100);
  EXPECT_EQ(read.bands[1].level, 50);
  EXPECT_EQ(read.bands[2].level, 1);
  EXPECT_EQ(read.bands[0].weights,
            (Weights{{BlockType::Default, 3}, {BlockType::block, 7}, {BlockType::Money, 0}}));
  EXPECT_EQ(read.bands[2].weights,
            (Weights{{BlockType::Default, 5}, {BlockType::block, 2}, {BlockType::Money, 1}}));
}

TEST(LevelTable, NamesEveryRowsVisualByThePrefixAndTheTrimmedName) {
  const LevelTableRead read = ReadLevelTable(kTable);
  ASSERT_EQ(read.visuals.size(), 3u);
  EXPECT_EQ(read.visuals[1].type, BlockType::block);
  EXPECT_EQ(read.visuals[1].resource, "Cells/block");
  EXPECT_EQ(read.visuals[2].resource, "Cells/Money");
}

TEST(LevelTable, WithFewerThanFourLinesHasNoRows) {
  const LevelTableRead read = ReadLevelTable("heading\nprefix,Cells/\nname,visual,kind,1,50");
  // The header names two levels, yet without a fourth line no band is made for them, and this is
  // no error.
  EXPECT_TRUE(read.bands.empty());
  EXPECT_EQ(read.error, "");
}

TEST(LevelTable, StopsAtTheFirstErrorAndKeepsWhatWasReadBefore) {
  struct Case {
    const char* rows;
    std::size_t bandsLeft;       // bands read before the error
    std::size_t weightsInFirst;  // kinds in the first band read
    const char* error;
  };
  const Case cases[] = {
      {"a,v,1,1,2\nb,v,x,1,2", 2, 1, "line 5, field 3: \"x\" is not an integer"},
      {"a,v,1,1,2\nb,v,2,1,", 2, 1, "line 5, field 5: \"\" is not an integer"},
      {"a,v,1,1,2\nb,v,2,1", 2, 1, "line 5 is shorter than the level header"},
      {"a,v,1,1,2\nb,v,1,3,4", 2, 1, "line 5, field 3: kind 1 has a row already"},
      // The last column is read first, so one band of the broken row is already in.
      {"a,v,1,1,2\nb,v,2,oops,4", 2, 2, "line 5, field 4: \"oops\" is not an integer"},
  };
  for (const Case& c : cases) {
    const LevelTableRead read = ReadLevelTable(std::string("h\np,Cells/\nn,v,k,1,50\n") + c.rows);
    EXPECT_EQ(read.error, c.error) << c.rows;
    ASSERT_EQ(read.bands.size(), c.bandsLeft) << c.rows;
    EXPECT_EQ(read.bands[0].weights.size(), c.weightsInFirst) << c.rows;
  }
}

TEST(LevelTable, ARepeatedOrBrokenLevelInTheHeaderReadsNoRow) {
  // Field 6 is read first and accepted, so the repeat is reported at field 4.
  EXPECT_EQ(ReadLevelTable("h\np,C/\nn,v,k,1,50,1\na,v,1,1,1,1").error,
            "line 3, field 4: level 1 stands twice in the level header");
  const LevelTableRead broken = ReadLevelTable("h\np,C/\nn,v,k,1,fifty\na,v,1,1,1");
  EXPECT_EQ(broken.error, "line 3, field 5: \"fifty\" is not an integer");
  EXPECT_TRUE(broken.bands.empty());
}

TEST(LevelLifeTable, PairsEachThresholdWithTheValueBelowItFromTheLastColumn) {
  // The value 99 stands under an empty threshold and is skipped with it; the third line is not
  // read as data.
  const LevelLifeRead read = ReadLevelLifeTable("1,,50,100\n15,99,18,20\nnotes, ignored");
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.bands.size(), 3u);
  EXPECT_EQ(read.bands[0].level, 100);
  EXPECT_EQ(read.bands[0].tenths, 20);
  EXPECT_EQ(read.bands[2].level, 1);
  EXPECT_EQ(read.bands[2].tenths, 15);
}

TEST(LevelLifeTable, StopsAtARepeatedThresholdOrAMissingValue) {
  // Fields 3 and 2 give bands 1 and 50 before field 1 repeats level 1, so two bands remain.
  const LevelLifeRead repeated = ReadLevelLifeTable("1,50,1\n10,20,30");
  EXPECT_EQ(repeated.error, "line 1, field 1: level 1 stands twice in the level-life table");
  EXPECT_EQ(repeated.bands.size(), 2u);
  // Threshold 50 is taken first and has no value under it, so not even the pair 1 and 10 is read.
  const LevelLifeRead missing = ReadLevelLifeTable("1,50\n10");
  EXPECT_EQ(missing.error, "line 2, field 2 is missing");
  EXPECT_TRUE(missing.bands.empty());
}

TEST(LevelLifeTable, TheEmptyTextHasNoBandAndNoError) {
  const LevelLifeRead read = ReadLevelLifeTable("");
  EXPECT_TRUE(read.bands.empty());
  EXPECT_EQ(read.error, "");
}
