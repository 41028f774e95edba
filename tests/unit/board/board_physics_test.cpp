// A real ball fired straight up through the game's board.
#include <gtest/gtest.h>

#include "balls/little_ball.h"
#include "play/controller_game_main.h"
#include "unit/board/board_prefab_env.h"

namespace {

class BallOnTheBoard : public board_test::BoardPrefabTest {
 protected:
  // A volley ball of the game at the launch point below column 3.
  LittleBall& Ball() {
    pf::GameObject* object = scene().Add(pf::BuildPrefab("Prefabs/baseball"));
    object->SetPosition({4, 0.635f, 0});
    object->SetActive(true);
    return *object->GetComponent<LittleBall>();
  }
  void Fire(LittleBall& ball) {
    Settle();
    // Its landing is booked by the turn, as for a ball of a fired volley.
    SceneController<ControllerGameMain>()->ResetTurn(TurnPhase::Volley);
    ball.Shoot({0, static_cast<float>(StaticData::launchForce)});
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / pf::kFixedDeltaTime + 0.5); ++i)
      engine().Step(pf::kFixedDeltaTime);
  }
};

}  // namespace

TEST_F(BallOnTheBoard, AHitTakesOneLifeFromABlockOfLifeThree) {
  Put(3, 4, BlockType::block, 3);
  LittleBall& ball = Ball();
  Fire(ball);
  Run(0.4);  // up 3.8 units at 16 units a second, and on the way back down
  EXPECT_EQ(At(3, 4).Life(), 2);
  EXPECT_EQ(At(3, 4).TxtMesh()->text, "2");
  EXPECT_LT(ball.body->velocity().y, 0);  // it bounced back down
  EXPECT_TRUE(ball.firedOut);
}

TEST_F(BallOnTheBoard, ABallThroughACoinItemBooksOneCoin) {
  Put(3, 2, BlockType::Money, 1);
  Fire(Ball());
  Run(1.5);  // up through the coin, off the top edge and down through its cell again
  EXPECT_EQ(record->MoneyTemp, 1);
  EXPECT_EQ(At(3, 2).MBlockType(), BlockType::Default);
}

TEST_F(BallOnTheBoard, ABallTouchingARowBlastTwiceCountsItsRowDownTwice) {
  Put(3, 2, BlockType::DX, 1);
  Put(0, 2, BlockType::block, 5);
  Put(6, 2, BlockType::blockLeft, 5);
  LittleBall& ball = Ball();
  Fire(ball);
  Run(1.5);
  EXPECT_EQ(At(0, 2).Life(), 3);
  EXPECT_EQ(At(6, 2).Life(), 3);
  EXPECT_EQ(At(3, 2).MBlockType(), BlockType::DX);  // it stays until the board step
  EXPECT_EQ(board->lstClear, (std::vector<pf::Vec2>{{3, 2}}));
}

TEST_F(BallOnTheBoard, ALaunchedBallLandsOnTheGroundAndIsTakenOutOfPlay) {
  LittleBall& ball = Ball();
  Fire(ball);
  Run(2.0);  // up to the top edge and back down
  EXPECT_TRUE(ball.body->IsSleeping());
  EXPECT_FALSE(ball.collider->enabled());
  EXPECT_EQ(StaticData::PlayerBallOnGround, 1);
  EXPECT_NEAR(StaticData::StartX(), 4.0f, 1e-3);
}
