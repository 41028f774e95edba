/*
 * Checks the text form of a saved board on its own, without a board or an engine. WriteSavedBoard
 * joins the cells into text, and ReadSavedBoard takes that text with the number of cells wanted
 * and returns that many cells plus an error text. Bad or absent entries become empty cells without
 * shifting their neighbours, and the error stays empty when nothing was wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/saved_board.h"

namespace {

// Seven columns of eight rows, as on the game's board.
constexpr std::size_t kCells = 56;

// Puts the separator before each entry but the first, so callers add their own semicolon when
// joining the result to more text.
std::string Repeat(const std::string& entry, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += (i ? ";" : "") + entry;
  return text;
}

// Lists the indexes from first up to 55, the cells left without an entry when a text ends early.
std::vector<std::size_t> CellsFrom(std::size_t first) {
  std::vector<std::size_t> cells;
  for (std::size_t n = first; n < kCells; ++n) cells.push_back(n);
  return cells;
}

}  // namespace

TEST(SavedBoardText, WritesKindCommaLifeJoinedBySemicolonsWithoutATrailingOne) {
  EXPECT_EQ(WriteSavedBoard({{BlockType::Default, 0},
                             {BlockType::Default, 4},
                             {BlockType::block, 12},
                             {BlockType::littleBallAdd, 7}}),
            "0,0;0,4;1,12;6,7");
}

TEST(SavedBoardText, ReadsBackWhatWasWritten) {
  std::vector<SavedCell> cells;
  // Covers the kind numbers 0 to 14 and lives from 0 to 55 * 37 = 2035.
  for (std::size_t n = 0; n < kCells; ++n)
    cells.push_back({static_cast<BlockType>(n % 15), static_cast<std::int32_t>(n * 37)});
  const SavedBoardRead read = ReadSavedBoard(WriteSavedBoard(cells), kCells);
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.cells.size(), kCells);
  for (std::size_t n = 0; n < kCells; ++n) {
    EXPECT_EQ(read.cells[n].type, cells[n].type) << n;
    EXPECT_EQ(read.cells[n].life, cells[n].life) << n;
  }
}

TEST(SavedBoardText, TheEmptyTextIsAnEmptyBoardWithoutError) {
  const SavedBoardRead read = ReadSavedBoard("", kCells);
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.cells.size(), kCells);
  for (const SavedCell& cell : read.cells) {
    EXPECT_EQ(cell.type, BlockType::Default);
    EXPECT_EQ(cell.life, 0);
  }
}

TEST(SavedBoardText, IgnoresEntriesAfterTheLastCell) {
  const SavedBoardRead read = ReadSavedBoard(Repeat("1,3", kCells) + ";7,9;junk", kCells);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.cells.back().life, 3);
}

// Texts the game never writes: the cells that cannot be read are empty, the
// others restored, and one line tells what was wrong.
TEST(SavedBoardText, RestoresTheReadableCellsOfADamagedText) {
  struct Case {
    std::string text;
    // Indexes of the cells expected to come back empty; the rest must hold the entry 1,3.
    std::vector<std::size_t> emptied;
    std::string error;
  };
  // Apart from the first, each text has exactly 56 entries, so its damage comes from bad entries
  // and not from a short text. The third has eight bad ones before 48 good ones: letters, a
  // missing number on either side, a third number, a kind out of range and negative values. Its
  // error counts all eight but quotes the first. The life in the last case does not fit in 32
  // bits.
  const Case cases[] = {
      {Repeat("1,3", 40), CellsFrom(40),
       "16 of 56 cells could not be read and are left empty (the text ends after 40 entries)"},
      {"1,3;1 3;" + Repeat("1,3", 54),
       {1},
       "1 of 56 cells could not be read and are left empty (entry 1 \"1 3\" is not kind,life)"},
      {"x,3;1,y;1,;,4;1,2,3;99,1;-1,1;1,-5;" + Repeat("1,3", 48),
       {0, 1, 2, 3, 4, 5, 6, 7},
       "8 of 56 cells could not be read and are left empty (entry 0 \"x,3\" is not kind,life)"},
      {"1,99999999999;" + Repeat("1,3", 55),
       {0},
       "1 of 56 cells could not be read and are left empty (entry 0 \"1,99999999999\" is not "
       "kind,life)"},
  };
  for (const Case& c : cases) {
    const SavedBoardRead read = ReadSavedBoard(c.text, kCells);
    EXPECT_EQ(read.error, "saved board \"mapData\" is damaged: " + c.error) << c.text;
    ASSERT_EQ(read.cells.size(), kCells);
    for (std::size_t n = 0; n < kCells; ++n) {
      const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), n) != c.emptied.end();
      // The readable entries are all 1,3, and kind 1 is block.
      EXPECT_EQ(read.cells[n].type, emptied ? BlockType::Default : BlockType::block) << n;
      EXPECT_EQ(read.cells[n].life, emptied ? 0 : 3) << n;
    }
  }
}
