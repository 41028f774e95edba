/*
 * Builds the board from small tables written in the tests and checks what stands before play: the
 * grid of cells, the hidden visuals each cell copies from the template, the pool of break effects
 * and the random bouncer. A level table row gives a name, a visual, the number of the kind and one
 * count per level column. The last tests feed tables with a missing visual or bad numbers, which
 * must not stop the board from being built.
 */
#include <gtest/gtest.h>

#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;
using board_test::LevelTable;

class BoardGrid : public BoardTest {};

}  // namespace

TEST_F(BoardGrid, NamesEveryCellByItsIndexAndPlacesItOneUnitApartFromOneOne) {
  BuildBoard();
  EXPECT_EQ(box->position(), (pf::Vec3{1, 1, 0}));
  EXPECT_EQ(box->childCount(), 57u);  // 56 cells and the random bouncer
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 8; ++y) {
      LittleBlock& cell = At(x, y);
      EXPECT_EQ(cell.gameObject().parent(), box);
      EXPECT_EQ(cell.X(), x);
      EXPECT_EQ(cell.Y(), y);
      EXPECT_EQ(cell.gameObject().position(), (pf::Vec3{1.0f + x, 1.0f + y, 0}));
      EXPECT_EQ(cell.MBlockType(), BlockType::Default);
      EXPECT_EQ(cell.Life(), 0);
    }
  }
  // The index runs up each column of 8 first: 2 * 8 + 3 = 19.
  EXPECT_EQ(At(2, 3).gameObject().name(), "cube:19[2,3]");
  EXPECT_EQ(At(0, 0).gameObject().name(), "cube:0[0,0]");
}

TEST_F(BoardGrid, GivesTheTemplateOneHiddenVisualPerKindNamedByTheKindsNumber) {
  BuildBoard(LevelTable("1", "square,block,1,2\ncoin,Money,7,1\nblast,DX,8,1"));
  pf::GameObject& cube = board->mCube->gameObject();
  EXPECT_EQ(cube.name(), "block");
  EXPECT_EQ(cube.parent(), &board->gameObject());
  ASSERT_EQ(cube.childCount(), 3u);
  EXPECT_EQ(cube.child(0)->name(), "1");
  EXPECT_EQ(cube.child(1)->name(), "7");
  EXPECT_EQ(cube.child(2)->name(), "8");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(cube.child(i)->activeSelf());
  // Every copy indexed its own visuals.
  EXPECT_EQ(At(4, 4).VisualOf(BlockType::Money)->parent(), &At(4, 4).gameObject());
  // A visual is named by the number of its kind, here 1, and not by the "block" in the table.
  EXPECT_EQ(At(4, 4).VisualOf(BlockType::block)->name(), "1");
}

TEST_F(BoardGrid, MakesTwentyHiddenBreakEffectsFarOffTheBoard) {
  BuildBoard();
  ASSERT_EQ(board->lstGameTemp.size(), 20u);
  for (pf::GameObject* effect : board->lstGameTemp) {
    EXPECT_EQ(effect->parent(), &board->gameObject());
    EXPECT_EQ(effect->position(), (pf::Vec3{100, 100, 0}));
    EXPECT_FALSE(effect->activeSelf());
  }
}

TEST_F(BoardGrid, MakesTheRandomBouncerHiddenUnderTheBlockBox) {
  BuildBoard(LevelTable("1", "square,block,1,2\nbouncer,Random,10,0"));
  ASSERT_NE(board->RandomCube, nullptr);
  EXPECT_EQ(board->RandomCube->name(), "RandomCube:");
  EXPECT_EQ(board->RandomCube->parent(), box);
  EXPECT_FALSE(board->RandomCube->activeSelf());
  LittleBlock* bouncer = board->RandomCube->GetComponent<LittleBlock>();
  EXPECT_EQ(bouncer->MBlockType(), BlockType::Random);
  // The visual is already on under the hidden object, so showing the bouncer takes one switch.
  EXPECT_TRUE(bouncer->VisualOf(BlockType::Random)->activeSelf());
}

TEST_F(BoardGrid, AKindWhoseVisualIsMissingStillCountsAndShowsNothing) {
  BuildBoard(LevelTable("1", "square,nothing,1,2"));
  EXPECT_EQ(board->GetLeveldicCount(1), 2);
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, ""));
  StaticData::Level = 1;
  board->Create();
  // Takes column 0 of the new row unless BallColumn gives that one, and then column 1.
  const int x = BallColumn(7) == 0 ? 1 : 0;
  EXPECT_EQ(At(x, 7).MBlockType(), BlockType::block);
  EXPECT_EQ(At(x, 7).VisualOf(BlockType::block), nullptr);
  EXPECT_EQ(At(x, 7).Life(), 1);
}

TEST_F(BoardGrid, LogsABrokenTableAndStillMakesTheBouncer) {
  BuildBoard(LevelTable("1,50", "square,block,1,2,3\ncoin,Money,7,x,1"), "1,50\n10,oops");
  // One entry for each of the two tables.
  EXPECT_EQ(log.Count("load data failed：   err"), 2);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error,
                           "load data failed：   errline 2, field 2: \"oops\" is not an integer"));
  // The level table was read up to its bad field, the life table too.
  EXPECT_EQ(board->GetLeveldicCount(50), 3 + 1);
  // Only the square's 2 counts at level 1, as the coin's "x" there is refused; its 1 for level 50
  // was still taken, which gives the 3 + 1 above.
  EXPECT_EQ(board->GetLeveldicCount(1), 2);
  EXPECT_TRUE(board->dicLevelLife.empty());
  EXPECT_NE(board->RandomCube, nullptr);
}
