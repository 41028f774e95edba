// The reactions of the cells that need the touching ball: the random
// bouncer, the edge, ground and strip pieces, and the video offer.
#include <gtest/gtest.h>

#include "balls/little_ball.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

// Each test calls a piece's mOnCollision by hand with the ball's object, so no physics step runs
// and one reaction is seen at a time. The turn controller is needed because landings are booked
// through it.
class BallContact : public BoardTest {
 protected:
  void SetUp() override {
    BuildBoard(board_test::kEmptyRows);
    turn = SceneController<ControllerGameMain>();
    ball = MakeBall(BallType::Default);
  }

  // A ball with a body and a collider, not in any physics world.
  LittleBall* MakeBall(BallType type) {
    pf::GameObject* object = scene().CreateObject("ball");
    // Tests below rely on these numbers: 2.75 is the height a stall request records, and 3 is
    // where a landing puts the launch point.
    object->SetPosition({3, 2.75f, 0});
    auto* made = object->AddComponent<LittleBall>();
    made->Type = type;
    made->body = object->AddComponent<pf::Rigidbody2D>();
    made->collider = scene().CreateObject("picture", object)->AddComponent<pf::CircleCollider2D>();
    return made;
  }
  // A piece outside the grid with just its kind set, for reactions that depend on the kind and the
  // ball alone.
  LittleBlock& Piece(BlockType type) {
    auto* piece = scene().CreateObject("piece")->AddComponent<LittleBlock>();
    piece->mBlockType = type;
    return *piece;
  }

  ControllerGameMain* turn = nullptr;
  LittleBall* ball = nullptr;
};

}  // namespace

TEST_F(BallContact, TheStripAboveTheGroundMarksTheBallAsFiredOut) {
  ball->firedOut = false;
  Piece(BlockType::bottomUp).mOnCollision(&ball->gameObject());
  EXPECT_TRUE(ball->firedOut);
}

TEST_F(BallContact, AnEdgeAfterAnEdgeRaisesTheStallRequestOnlyForAFiredOutBall) {
  LittleBlock& edge = Piece(BlockType::eage);
  struct Case {
    bool firedOut, isWall, raised;
  };
  // The first two cases each lack one condition; the third has both and is the one that raises the
  // request.
  for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    // Cleared for each case, or a request raised by an earlier one would carry over.
    StaticData::CreateRandomCube = false;
    ball->firedOut = c.firedOut;
    ball->isWall = c.isWall;
    edge.mOnCollision(&ball->gameObject());
    EXPECT_EQ(StaticData::CreateRandomCube, c.raised) << c.firedOut << c.isWall;
  }
  EXPECT_EQ(StaticData::RandomCubeY, 2.75f);
}

TEST_F(BallContact, AFiredOutBallLandsOnTheGroundAndStops) {
  turn->ResetTurn(TurnPhase::Volley);  // balls are out
  // With three balls fired, one landing leaves two still out.
  StaticData::PlayerBallsFire = 3;
  StaticData::CreateRandomCube = true;
  ball->firedOut = true;
  Piece(BlockType::bottom).mOnCollision(&ball->gameObject());
  EXPECT_TRUE(ball->body->IsSleeping());
  EXPECT_FALSE(ball->collider->enabled());
  EXPECT_EQ(StaticData::PlayerBallOnGround, 1);  // booked by the turn
  // The launch point moves to the x at which this ball came down.
  EXPECT_FLOAT_EQ(StaticData::StartX(), 3.0f);
  EXPECT_FALSE(StaticData::CreateRandomCube);
}

TEST_F(BallContact, ABallNotYetFiredOutIsNotALanding) {
  ball->firedOut = false;
  StaticData::CreateRandomCube = true;
  Piece(BlockType::bottom).mOnCollision(&ball->gameObject());
  EXPECT_TRUE(ball->collider->enabled());
  EXPECT_EQ(StaticData::PlayerBallOnGround, 0);
  EXPECT_FALSE(StaticData::CreateRandomCube);  // but it still counts as progress
}

TEST_F(BallContact, AnExtraBallOnTheGroundIsQueuedForReturnWithoutMovingTheLaunchPoint) {
  LittleBall* extra = MakeBall(BallType::AddBall);
  // Switched on first, so that the landing can be seen to switch it off.
  extra->body->gravityScale = 1;
  turn->hasBallAdd = true;
  Piece(BlockType::bottom).mOnCollision(&extra->gameObject());
  EXPECT_EQ(extra->body->gravityScale, 0);
  EXPECT_TRUE(extra->body->IsSleeping());
  EXPECT_FALSE(extra->collider->enabled());
  EXPECT_FALSE(turn->hasBallAdd);
  EXPECT_EQ(turn->lstBallDownMove, (std::vector<pf::GameObject*>{&extra->gameObject()}));
  // The extra ball lies at x = 3, yet the launch point keeps its 4; landing balls of the volley
  // are the ones that move it.
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
}

TEST_F(BallContact, TheRandomBouncerThrowsTheBallAnewAndIsEmptiedAtTheNextStep) {
  LittleBlock& bouncer = *board->RandomCube->GetComponent<LittleBlock>();
  bouncer.mOnCollision(&ball->gameObject());
  // Its grid point is never set: the point (0, 0) is recorded.
  EXPECT_EQ(board->lstClear, (std::vector<pf::Vec2>{{0, 0}}));
  // A push of 800 acting for one fixed step gives a speed of 800 times the step length.
  EXPECT_FLOAT_EQ(ball->flightSpeed, 800 * pf::kFixedDeltaTime);
  // The contact just notes the point in lstClear, so the bouncer keeps its kind and can be hit
  // again before the board step.
  EXPECT_EQ(bouncer.MBlockType(), BlockType::Random);
}

TEST_F(BallContact, AVideoOfferMarksTheTurnsVideoAdAndVanishes) {
  game_test::FakePlugin plugin;
  Put(2, 6, BlockType::AD, 3);
  At(2, 6).mOnCollision(&ball->gameObject());
  EXPECT_TRUE(turn->showVideoAD);
  // The offer empties its cell during the contact itself, unlike the bouncer, which waits for the
  // board step.
  EXPECT_EQ(At(2, 6).MBlockType(), BlockType::Default);
}
