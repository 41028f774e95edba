// The ball's side of a contact and what the balls tell the turn: the board
// and the balls lie below the turn, so a cell asks the touching ball
// (TouchingBall) and the balls tell whichever turn listens (TurnListener).
#include <gtest/gtest.h>

#include "balls/turn_listener.h"
#include "board/little_block.h"
#include "platform/scene.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

class TouchingBallTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
    StaticData::PlayerBalls = 2;
    volley->LoadBalls();
  }
  LittleBlock& Piece(BlockType type) {
    auto* piece = scene().CreateObject("piece")->AddComponent<LittleBlock>();
    piece->mBlockType = type;
    return *piece;
  }
};

}  // namespace

// The whole road of an extra-ball item: the cell books the ball, the touching
// ball has its volley release an extra ball, and the volley tells the turn,
// which then waits for that ball before it ends.
TEST_F(TouchingBallTest, AnExtraBallItemTouchedReleasesAnExtraBallThatTheTurnWaitsFor) {
  board->Cell(3, 5)->SetMBlockType(BlockType::littleBallAdd);
  ASSERT_FALSE(turn->hasBallAdd);
  board->Cell(3, 5)->mOnCollision(&Ball(0));
  EXPECT_EQ(ControllerData::PlayerBallsTemp, 1);
  EXPECT_EQ(board->Cell(3, 5)->MBlockType(), BlockType::Default);
  pf::GameObject* extra = volley->lstAddBall[1];
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_EQ(extra->position(), board->Cell(3, 5)->gameObject().position());
  EXPECT_TRUE(turn->hasBallAdd);
}

// A turn that is gone must not be told anything: the balls would otherwise
// call into a destroyed controller on the next landing or recall.
TEST_F(TouchingBallTest, AGoneTurnIsToldNothingMoreByTheBalls) {
  ASSERT_EQ(TurnListener::Current(), turn);
  scene().Destroy(&turn->gameObject());
  Frames(1);
  EXPECT_EQ(TurnListener::Current(), nullptr);

  LittleBall& ball = *volley->lstFireBall[0];
  ball.firedOut = true;
  Piece(BlockType::bottom).mOnCollision(&ball.gameObject());
  EXPECT_FALSE(ball.collider->enabled());  // the ball still lands and stops
  volley->CollectedBalls();
  volley->OnBallA({2, 5, 0});
  EXPECT_TRUE(volley->lstAddBall[1]->activeSelf());
}
