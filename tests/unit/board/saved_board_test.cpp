/*
 * Checks that a board survives being saved to text and loaded again. SaveMap turns the grid into
 * StaticData::mapData and stores the same text in the preferences; LoadCubeData reads
 * StaticData::mapData back into the cells. Cell (x, y) is entry x * 8 + y, each written as
 * kind,life, so the order of the entries alone says where a cell belongs. Tests of loading fill or
 * clear the board first, so that stale cells cannot pass for restored ones.
 */
#include <gtest/gtest.h>

#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

class SavedBoard : public BoardTest {
 protected:
  void SetUp() override { BuildBoard(board_test::kEmptyRows); }

  // Every cell of the board a different kind and life, in a pattern.
  void FillBoard() {
    const BlockType kinds[] = {BlockType::Default,
                               BlockType::block,
                               BlockType::blockLeft,
                               BlockType::blockUp,
                               BlockType::blockRight,
                               BlockType::blockDown,
                               BlockType::littleBallAdd,
                               BlockType::Money,
                               BlockType::DX,
                               BlockType::DY,
                               BlockType::AD};
    // The 56 cells run through the 11 kinds about five times. Lives are all different, since y * 7
    // stays at or below 49 while each column adds 100. Cell (0, 1) becomes a block with life 1 + 0
    // + 7 = 8.
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 8; ++y) Put(x, y, kinds[(x * 8 + y) % 11], 1 + x * 100 + y * 7);
  }
};

}  // namespace

TEST_F(SavedBoard, AFreshGridSavesFiftySixEmptyEntries) {
  board->SaveMap();
  std::string expected = "0,0";
  for (int i = 1; i < 56; ++i) expected += ";0,0";
  EXPECT_EQ(StaticData::mapData, expected);
  EXPECT_EQ(prefs().GetString("mapData"), expected);
}

TEST_F(SavedBoard, SavesColumnByColumnFromTheBottomRowUp) {
  // An empty kind keeps its life in the text, so this cell is saved as 0,4 and not as 0,0.
  Put(0, 1, BlockType::Default, 4);
  Put(0, 2, BlockType::block, 12);
  Put(0, 3, BlockType::littleBallAdd, 7);
  // Column 1 starts after the eight cells of column 0, so this cell is entry 8.
  Put(1, 0, BlockType::Money, 3);
  StaticData::Level = 9;
  board->SaveMap();
  // The first 40 characters are exactly ten entries: all of column 0 and two cells of column 1.
  EXPECT_EQ(StaticData::mapData.substr(0, 40), "0,0;0,4;1,12;6,7;0,0;0,0;0,0;0,0;7,3;0,0");
  EXPECT_EQ(prefs().GetInt("Level", -1), 9);
}

TEST_F(SavedBoard, AFullBoardComesBackWithEveryKindAndLife) {
  FillBoard();
  board->SaveMap();
  // Copied now because the second SaveMap below overwrites mapData.
  const std::string saved = StaticData::mapData;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 8; ++y) Put(x, y, BlockType::Default, 0);
  board->LoadCubeData();
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 8; ++y) {
      // Must list the kinds in the same order as FillBoard, or the expected kinds shift.
      const BlockType kinds[] = {BlockType::Default,
                                 BlockType::block,
                                 BlockType::blockLeft,
                                 BlockType::blockUp,
                                 BlockType::blockRight,
                                 BlockType::blockDown,
                                 BlockType::littleBallAdd,
                                 BlockType::Money,
                                 BlockType::DX,
                                 BlockType::DY,
                                 BlockType::AD};
      EXPECT_EQ(At(x, y).MBlockType(), kinds[(x * 8 + y) % 11]) << x << "," << y;
      EXPECT_EQ(At(x, y).Life(), 1 + x * 100 + y * 7) << x << "," << y;
    }
  }
  // Blocks show their number and colour again.
  EXPECT_EQ(At(0, 1).TxtMesh()->text, "8");
  EXPECT_EQ(At(0, 1).VisualOf(BlockType::block)->GetComponent<pf::SpriteRenderer>()->color,
            board->ColorForLife(8));
  board->SaveMap();
  EXPECT_EQ(StaticData::mapData, saved);
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, ""));
}

TEST_F(SavedBoard, TheEmptyTextEmptiesEveryCell) {
  FillBoard();
  StaticData::mapData.clear();
  board->LoadCubeData();
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(At(x, y).MBlockType(), BlockType::Default);
      EXPECT_EQ(At(x, y).Life(), 0);
    }
  }
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, ""));
}

TEST_F(SavedBoard, IgnoresEntriesAfterTheFiftySixth) {
  std::string text = "1,2";
  // Together with the first entry this makes 56, so the last one read is 6 * 8 + 7 = 55, the cell
  // (6, 7). Of the two extra entries one is well formed and one is not, and neither may cause an
  // error.
  for (int i = 1; i < 56; ++i) text += ";1,2";
  StaticData::mapData = text + ";7,7;not an entry";
  board->LoadCubeData();
  EXPECT_EQ(At(6, 7).MBlockType(), BlockType::block);
  EXPECT_EQ(At(6, 7).Life(), 2);
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, ""));
}

// Never written by the game: restored as far as it can be read.
TEST_F(SavedBoard, ADamagedTextRestoresTheReadableCellsAndSaysWhatWasWrong) {
  FillBoard();
  // Entry 1 has no comma and entry 2 no number for its life. With the 52 entries that are absent,
  // that makes 54 unreadable cells.
  StaticData::mapData = "1,5;7;1,x;9,4";  // four entries: two readable, 54 cells without one
  board->LoadCubeData();
  EXPECT_EQ(At(0, 0).MBlockType(), BlockType::block);
  EXPECT_EQ(At(0, 0).Life(), 5);
  EXPECT_EQ(At(0, 0).TxtMesh()->text, "5");
  EXPECT_EQ(At(0, 3).MBlockType(), BlockType::DY);
  EXPECT_EQ(At(0, 3).Life(), 4);
  // The first two cells had malformed entries, the other three lie past the end of the text. Both
  // sorts must lose what FillBoard put there.
  for (auto [x, y] : {std::pair{0, 1}, {0, 2}, {0, 4}, {3, 3}, {6, 7}}) {
    EXPECT_EQ(At(x, y).MBlockType(), BlockType::Default) << x << "," << y;
    EXPECT_EQ(At(x, y).Life(), 0) << x << "," << y;
  }
  // However many cells fail, the damage is reported in a single line.
  EXPECT_EQ(log.Count("saved board \"mapData\" is damaged"), 1);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "54 of 56 cells could not be read"));
}
