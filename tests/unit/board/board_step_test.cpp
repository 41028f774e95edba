/*
 * Plays turns on a hand-filled board and checks what they leave behind: rows moved down, a new top
 * row, items booked, the state saved and events raised. A test typically places cells with Put,
 * calls StepBoard or one of the board's clearing or blast methods, then reads the cells,
 * StaticData and prefs. Level and PlayerBalls live in StaticData, outside the board, so a test
 * sets them first where its result depends on them.
 */
#include <gtest/gtest.h>

#include "core/controller_message.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

class BoardStep : public BoardTest {
 protected:
  // With this table a new row brings the extra-ball item and no blocks, so a block found after a
  // step was put there by the test.
  void SetUp() override { BuildBoard(board_test::kEmptyRows); }
};

// Counts the events of the hub it listens to.
struct HubListener {
  void Data() { ++data; }
  void Clear() { ++clear; }
  int data = 0;
  int clear = 0;
};

}  // namespace

TEST_F(BoardStep, OnAnEmptyBoardAtLevelZeroRaisesTheLevelCreatesRowSevenAndSaves) {
  EXPECT_TRUE(board->StepBoard());
  EXPECT_EQ(StaticData::Level, 1);
  EXPECT_NE(BallColumn(7), -1);
  for (int y = 0; y < 7; ++y) EXPECT_EQ(BallColumn(y), -1) << y;
  EXPECT_EQ(prefs().GetInt("Level", -1), 1);
  EXPECT_EQ(prefs().GetString("mapData"), StaticData::mapData);
  EXPECT_NE(StaticData::mapData.find("6,1"), std::string::npos);
}

TEST_F(BoardStep, ABlockMovingIntoRowZeroEndsTheGameButTheRowIsStillCreatedAndSaved) {
  StaticData::Level = 4;
  Put(3, 1, BlockType::blockUp, 9);
  // False reports the lost game, but the step has run to its end by then: the level has gone from
  // 4 to 5 and row 7 is filled.
  EXPECT_FALSE(board->StepBoard());
  EXPECT_EQ(At(3, 0).MBlockType(), BlockType::blockUp);
  EXPECT_EQ(At(3, 0).Life(), 9);
  EXPECT_EQ(At(3, 1).MBlockType(), BlockType::Default);
  EXPECT_NE(BallColumn(7), -1);
  EXPECT_EQ(prefs().GetInt("Level", -1), 5);
  EXPECT_EQ(prefs().GetString("mapData"), StaticData::mapData);
}

TEST_F(BoardStep, EveryRowMovesDownOneAndRowSevenIsWrittenAnew) {
  StaticData::Level = 1;
  Put(0, 7, BlockType::block, 4);
  Put(6, 5, BlockType::DY, 2);
  Put(2, 2, BlockType::Money, 8);
  board->StepBoard();
  EXPECT_EQ(At(0, 6).MBlockType(), BlockType::block);
  EXPECT_EQ(At(0, 6).Life(), 4);
  EXPECT_EQ(At(0, 6).TxtMesh()->text, "4");
  EXPECT_EQ(At(6, 4).MBlockType(), BlockType::DY);
  EXPECT_EQ(At(2, 1).MBlockType(), BlockType::Money);
  EXPECT_EQ(At(2, 1).Life(), 8);
  EXPECT_EQ(At(6, 5).MBlockType(), BlockType::Default);
  // The step raises the level from 1 to 2, and with no life table given every cell of the new row
  // gets life 2, the empty ones included.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(At(x, 7).Life(), 2);
}

TEST_F(BoardStep, AVideoOfferNobodyTouchedTurnsIntoACoinWhenItMovesDown) {
  Put(4, 7, BlockType::AD, 1);
  board->StepBoard();
  EXPECT_EQ(At(4, 6).MBlockType(), BlockType::Money);
  EXPECT_TRUE(At(4, 6).VisualOf(BlockType::Money)->activeSelf());
}

// DeathLine books the items of row 0 and the level step books them again.
TEST_F(BoardStep, ItemsReachingRowZeroAreCountedTwiceOverATurn) {
  StaticData::PlayerBalls = 5;
  record->SetMoney(100);
  Put(1, 1, BlockType::littleBallAdd, 3);
  Put(2, 1, BlockType::Money, 3);
  EXPECT_TRUE(board->StepBoard());
  EXPECT_EQ(StaticData::PlayerBalls, 6);
  EXPECT_EQ(record->Money(), 101);
  // The step's booking leaves the items in their cells, so ClearRow finds them again: balls go 5,
  // 6, 7 and money 100, 101, 102. Each item counts as one, whatever its life of 3.
  board->ClearRow(0);
  EXPECT_EQ(StaticData::PlayerBalls, 7);
  EXPECT_EQ(record->Money(), 102);
  EXPECT_EQ(prefs().GetInt("money", -1), 102);
}

TEST_F(BoardStep, EmptyingARowLeavesTheLivesAndBooksOnlyItems) {
  StaticData::PlayerBalls = 1;
  Put(0, 2, BlockType::block, 7);
  Put(1, 2, BlockType::littleBallAdd, 4);
  Put(2, 2, BlockType::DX, 4);
  board->ClearRow(2);
  for (int x = 0; x < 7; ++x) EXPECT_EQ(At(x, 2).MBlockType(), BlockType::Default) << x;
  // Emptying changes the kind and leaves the number, so a cell's life does not tell whether it is
  // occupied; its kind does.
  EXPECT_EQ(At(0, 2).Life(), 7);
  EXPECT_FALSE(At(0, 2).VisualOf(BlockType::block)->activeSelf());
  EXPECT_EQ(StaticData::PlayerBalls, 2);
}

TEST_F(BoardStep, TouchedItemsVanishBeforeTheBoardMovesAndTheBouncerHides) {
  Put(3, 4, BlockType::DX, 2);
  Put(5, 6, BlockType::block, 2);
  board->ClearPoint({3, 4});
  // The same cell again adds no second entry to lstClear.
  board->ClearPoint({3, 4});
  ASSERT_EQ(board->lstClear.size(), 1u);
  board->RandomCube->SetActive(true);
  board->StepBoard();
  // The order matters: if the rows moved first, the item would already be in (3, 3) when the noted
  // cell (3, 4) was emptied, and it would survive.
  EXPECT_EQ(At(3, 3).MBlockType(), BlockType::Default);
  EXPECT_EQ(At(5, 5).MBlockType(), BlockType::block);
  EXPECT_TRUE(board->lstClear.empty());
  EXPECT_FALSE(board->RandomCube->activeSelf());
}

TEST_F(BoardStep, RaisesTheRefreshEventForItsListeners) {
  HubListener listener;
  auto* hub = SceneController<ControllerMessage>();
  hub->OnData.Subscribe(&listener, &HubListener::Data);
  board->StepBoard();
  board->StepBoard();
  EXPECT_EQ(listener.data, 2);
  // The hub was given a pointer to this local listener, so the subscription must end before the
  // test returns.
  hub->OnData.Unsubscribe(&listener, &HubListener::Data);
}

TEST_F(BoardStep, AnnouncesAClearedBoardOnlyInAGame) {
  HubListener listener;
  auto* hub = SceneController<ControllerMessage>();
  hub->OnClear.Subscribe(&listener, &HubListener::Clear);
  Put(2, 5, BlockType::block, 1);
  Put(4, 5, BlockType::blockLeft, 1);
  StaticData::Level = 0;
  board->ShowClearUP();
  At(2, 5).SetLife(0);
  At(4, 5).SetLife(0);
  EXPECT_EQ(listener.clear, 0);  // no game in progress
  // With the level above 0 the event may fire. The first break leaves the block at (4, 5), so only
  // the second one finds the board empty, and the count ends at exactly 1.
  StaticData::Level = 3;
  Put(2, 5, BlockType::block, 1);
  Put(4, 5, BlockType::blockLeft, 1);
  At(2, 5).SetLife(0);
  EXPECT_EQ(listener.clear, 0);  // a block is left
  At(4, 5).SetLife(0);
  EXPECT_EQ(listener.clear, 1);
  hub->OnClear.Unsubscribe(&listener, &HubListener::Clear);
}

TEST_F(BoardStep, ARowBlastTouchedTwiceCountsEveryCellOfItsRowDownTwice) {
  Put(0, 3, BlockType::block, 5);
  Put(1, 3, BlockType::block, 1);
  Put(2, 3, BlockType::Default, 5);
  Put(3, 3, BlockType::DX, 2);
  Put(4, 3, BlockType::Money, 0);
  Put(0, 4, BlockType::block, 5);  // another row: untouched
  // The first argument is the cell of the blast item, noted for clearing; the second is the row to
  // count down. Over two blasts (0, 3) goes 5, 4, 3, and (1, 3) goes 1, 0 and stays at 0.
  board->DestroyX({3, 3}, 3);
  board->DestroyX({3, 3}, 3);
  EXPECT_EQ(At(0, 3).Life(), 3);
  EXPECT_EQ(At(0, 3).TxtMesh()->text, "3");
  EXPECT_EQ(At(1, 3).MBlockType(), BlockType::Default);  // broke at the first blast
  EXPECT_EQ(At(1, 3).Life(), 0);
  EXPECT_EQ(At(2, 3).Life(), 3);  // counts down unseen
  EXPECT_EQ(At(3, 3).Life(), 0);
  EXPECT_EQ(At(3, 3).MBlockType(), BlockType::DX);  // stays until the board step
  EXPECT_EQ(At(4, 3).Life(), 0);                    // never below 0
  EXPECT_EQ(At(0, 4).Life(), 5);
  EXPECT_EQ(board->lstClear, (std::vector<pf::Vec2>{{3, 3}}));
  board->StepBoard();
  EXPECT_EQ(At(3, 2).MBlockType(), BlockType::Default);
}

TEST_F(BoardStep, AColumnBlastCountsItsWholeColumnDown) {
  // Blocks in rows 0 and 7 cover both ends of the column, and the one in column 4 must keep its
  // life.
  Put(5, 0, BlockType::block, 2);
  Put(5, 7, BlockType::blockDown, 2);
  Put(5, 4, BlockType::DY, 1);
  Put(4, 4, BlockType::block, 2);
  board->DestroyY({5, 4}, 5);
  EXPECT_EQ(At(5, 0).Life(), 1);
  EXPECT_EQ(At(5, 7).Life(), 1);
  EXPECT_EQ(At(5, 4).Life(), 0);
  EXPECT_EQ(At(4, 4).Life(), 2);
}

TEST_F(BoardStep, UsesTheBreakEffectsOneToSeventeenThenZeroAndHidesThemAtEveryStep) {
  pf::GameObject& cell = At(2, 2).gameObject();
  std::vector<int> used;
  // The index moves on before it is used, so the first effect is number 1 and number 0 comes up
  // only after 17. The cycle is 18 long, which leaves effects 18 and 19 of the list untouched.
  // Nineteen calls are enough to see the wrap and the first reuse.
  for (int i = 0; i < 19; ++i) {
    board->PlayDestroyEffect(&cell);
    used.push_back(board->effectIndex);
  }
  EXPECT_EQ(used.front(), 1);
  EXPECT_EQ(used[16], 17);
  EXPECT_EQ(used[17], 0);  // the 18th
  EXPECT_EQ(used[18], 1);  // the 19th
  EXPECT_EQ(board->lstGameTemp[1]->position(), cell.position());
  EXPECT_TRUE(board->lstGameTemp[1]->activeSelf());
  EXPECT_FALSE(board->lstGameTemp[18]->activeSelf());
  EXPECT_FALSE(board->lstGameTemp[19]->activeSelf());
  board->StepBoard();
  for (pf::GameObject* effect : board->lstGameTemp) EXPECT_FALSE(effect->activeSelf());
}

TEST_F(BoardStep, AResetEmptiesEveryCellAndKeepsTheLives) {
  Put(1, 1, BlockType::block, 6);
  Put(6, 7, BlockType::Money, 2);
  board->ReSet();
  EXPECT_EQ(At(1, 1).MBlockType(), BlockType::Default);
  EXPECT_EQ(At(1, 1).Life(), 6);
  EXPECT_EQ(At(6, 7).MBlockType(), BlockType::Default);
  // The board counts as empty although (1, 1) still has life 6, since emptiness goes by kind.
  EXPECT_TRUE(board->IsBoardEmpty());
}
