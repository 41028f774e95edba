// The volley: making it up, firing it, the extra balls, the recall and the
// rebuild for a newly selected kind.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

// Records the speed-button events with the game time they came at.
struct SpeedListener {
  // The flag is true when the buttons are to be shown and false when they are to be hidden.
  std::vector<std::pair<double, bool>> calls;
  void OnSpeed(bool show) { calls.emplace_back(pf::GameTime(), show); }
};

// The listener is subscribed after the new game has started, so speed.calls holds only what the
// test itself sets off.
class VolleyTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
    // An empty board, so that nothing but the walls is in the way.
    board->ReSet();
    hub->OnSpeed.Subscribe(&speed, &SpeedListener::OnSpeed);
  }
  // The listener is destroyed with this fixture, before the base fixture and its scene, so it must
  // leave the hub first or the hub would keep a pointer to a dead object.
  void TearDown() override { hub->OnSpeed.Unsubscribe(&speed, &SpeedListener::OnSpeed); }

  int ShownBalls() const {
    int shown = 0;
    for (LittleBall* ball : volley->lstFireBall) shown += ball->gameObject().activeSelf();
    return shown;
  }

  SpeedListener speed;
};

TEST_F(VolleyTest, AVolleyOfThreeCountsDownAsItsBallsLeaveAndThenShowsTheSpeedButtons) {
  StaticData::PlayerBalls = 3;
  const double start = pf::GameTime();
  std::vector<std::pair<double, int>> counter;
  Fire({0, 1});
  // The first ball leaves inside Shot itself, so the counter already reads 2 of 3 before a frame
  // has run.
  counter.emplace_back(pf::GameTime() - start, turn->Balls());
  for (int i = 0; i < 40; ++i) {
    Frame();
    // Only changes are recorded, so three entries mean the counter took three values in a row and
    // did not go below 0.
    if (turn->Balls() != counter.back().second)
      counter.emplace_back(pf::GameTime() - start, turn->Balls());
  }
  ASSERT_EQ(counter.size(), 3u);
  const int expected[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(counter[i].second, expected[i]);
    EXPECT_NEAR(counter[i].first, 0.1 * i, 1.0 / 60 + 1e-6);
  }
  ASSERT_EQ(speed.calls.size(), 1u);
  EXPECT_TRUE(speed.calls[0].second);
  // The balls leave at 0, 0.1 and 0.2 seconds; the buttons wait one more interval after the last
  // one.
  EXPECT_NEAR(speed.calls[0].first - start, 0.3, 1.0 / 60 + 1e-6);
  EXPECT_EQ(turn->ballcount->text, "");
}

TEST_F(VolleyTest, ToppingUpToFiveShowsThreeBallsAndStoresOneEntryForTheKind) {
  board->ReSet();
  // Drops the balls made by the new game, so that LoadBalls fills the list from none up to
  // PlayerBalls.
  volley->ReSet();
  ASSERT_TRUE(volley->lstFireBall.empty());
  StaticData::PlayerBalls = 5;
  volley->LoadBalls();
  ASSERT_EQ(volley->lstFireBall.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Ball(i).activeSelf(), i < 3) << i;
    EXPECT_EQ(Ball(i).name(), "ball:0");
    EXPECT_EQ(Ball(i).position(), volley->BallBox->position());
  }
  // The make-up is a list of "kind,count;" entries, so five balls of kind 0 give one entry and not
  // five, in the record and in the stored value alike.
  EXPECT_EQ(record->playerUseBall, "0,5;");
  EXPECT_EQ(prefs().GetString("playerUseBall"), "0,5;");
  // The ball shown while aiming is made anew, one at a time.
  EXPECT_EQ(volley->CurrentBall->childCount() > 0, true);
}

TEST_F(VolleyTest, ARecallDuringAVeryLargeVolleyStopsTheFiringAndShowsTheButtonsOnce) {
  StaticData::PlayerBalls = 200;
  Fire({0, 1});
  turn->TimeScale(4);
  ASSERT_TRUE(RunUntil([&] { return !speed.calls.empty(); }, 2000));
  // About 15 seconds of firing: 150 balls are out.
  EXPECT_NEAR(turn->Balls(), 200 - 151, 2);
  turn->Collected();
  const int left = turn->Balls();
  // Were the firing still running, more balls would leave in these frames and the counter would
  // drop below left.
  Frames(30);
  EXPECT_EQ(turn->Balls(), left);
  EXPECT_TRUE(StaticData::Collected);
  Frames(600);
  ASSERT_EQ(speed.calls.size(), 2u);  // the second one hides them at the end of the turn
  EXPECT_FALSE(speed.calls[1].second);
}

TEST_F(VolleyTest, AKindChosenDuringAVolleyTakesEffectAtTheNextLevelStep) {
  record->playerOwnballs = "0,3";
  record->selectBall = 0;
  StaticData::PlayerBalls = 2;
  Fire({0, 1});
  Frames(3);
  record->selectBall = 3;
  // The event comes while balls are out, so the volley must not be rebuilt under them: they keep
  // kind 0 until the turn is over.
  hub->OnSelectBall.Fire();
  for (LittleBall* ball : volley->lstFireBall) EXPECT_EQ(ball->ballid, 0);
  ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 1200));
  ASSERT_EQ(volley->lstFireBall.size(), 2u);
  for (LittleBall* ball : volley->lstFireBall) EXPECT_EQ(ball->ballid, 3);
  EXPECT_EQ(volley->currentball, 3);
}

TEST_F(VolleyTest, TheSelectionFollowsAtOnceWhileThePlayerMayAim) {
  StaticData::PlayerBalls = 2;
  volley->LoadBalls();
  record->selectBall = 3;
  hub->OnSelectBall.Fire();
  ASSERT_EQ(volley->lstFireBall.size(), 2u);
  EXPECT_EQ(volley->lstFireBall[0]->ballid, 3);
  // The rebuild shows just the first ball, unlike the top-up from an empty list, which shows up to
  // three.
  EXPECT_TRUE(Ball(0).activeSelf());
  EXPECT_FALSE(Ball(1).activeSelf());
  // The newest aiming ball is the last child, so this holds even if the one before it is still
  // under the holder.
  EXPECT_EQ(volley->CurrentBall->child(volley->CurrentBall->childCount() - 1)->name(), "ball:3");
}

TEST_F(VolleyTest, ExtraBallsComeFromThePoolInTurnAndABallStillOutIsNeverThrownAgain) {
  ASSERT_EQ(volley->lstAddBall.size(), 7u);
  const int expected[] = {1, 2, 3, 4, 5, 6, 0};
  for (int i = 0; i < 7; ++i) {
    // Cleared by hand before each release, so that the check below proves this very call set it.
    turn->hasBallAdd = false;
    volley->OnBallA({2.0f + i * 0.5f, 5, 0});
    // The index moves on before it is used: from 0 the first release takes ball 1, and after 6 it
    // wraps round to 0.
    EXPECT_EQ(volley->ballIndex, expected[i]);
    EXPECT_TRUE(turn->hasBallAdd);
    pf::GameObject* extra = volley->lstAddBall[expected[i]];
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_FLOAT_EQ(extra->position().x, 2.0f + i * 0.5f);
  }
  // Every ball is out: none is taken from its fall or its glide home.
  turn->hasBallAdd = false;
  volley->OnBallA({6, 5, 0});
  EXPECT_FALSE(turn->hasBallAdd);
  EXPECT_FLOAT_EQ(volley->lstAddBall[1]->position().x, 2.0f);
  // One back home: the next release takes it.
  volley->lstAddBall[3]->SetActive(false);
  volley->OnBallA({6, 5, 0});
  // The last ball taken was 0; balls 1 and 2 are still out and are passed over, so the search ends
  // at 3.
  EXPECT_EQ(volley->ballIndex, 3);
  EXPECT_FLOAT_EQ(volley->lstAddBall[3]->position().x, 6.0f);
}

TEST_F(VolleyTest, AnExtraBallJumpsFallsOntoTheGroundAndIsHandedToTheTurn) {
  volley->OnBallA({2, 5, 0});
  pf::GameObject* extra = volley->lstAddBall[1];
  float highest = 0;
  // The peak is over by the time the ball lands, so the height is sampled at every check. Landing
  // clears hasBallAdd, which ends the run.
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, extra->position().y);
        return !turn->hasBallAdd;
      },
      300));
  EXPECT_GT(highest, 6.0f);
  ASSERT_EQ(turn->lstBallDownMove.size(), 1u);
  EXPECT_EQ(turn->lstBallDownMove[0], extra);
  // Stopped by the report after the step in which it touched the ground.
  EXPECT_GT(extra->position().y, StaticData::StartY() - 0.02f);
  EXPECT_LT(extra->position().y, StaticData::StartY() + 0.3f);
  EXPECT_FLOAT_EQ(extra->position().x, 2.0f);
}

TEST_F(VolleyTest, ARebuiltVolleyTakesItsSizeFromTheStoredMakeUpAndItsKindFromTheSelection) {
  volley->ReSet();
  // Three of kind 0 and one of kind 5 make 3 + 1 = 4 balls; the stored kinds are dropped and each
  // ball becomes the selected kind 5.
  record->SetPlayerUseBall("0,3;5,1;");
  record->selectBall = 5;
  volley->InitBallsFirst();
  ASSERT_EQ(volley->lstFireBall.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(volley->lstFireBall[i]->ballid, 5);
    EXPECT_EQ(Ball(i).activeSelf(), i == 0);
  }
  EXPECT_EQ(volley->ballsCount(), 4);
}

TEST_F(VolleyTest, AResetStopsTheFiringAndMakesANewHolderAtTheLaunchPoint) {
  StaticData::PlayerBalls = 10;
  // Taken before the reset, because BallBox points to another object afterwards.
  pf::GameObject* parent = volley->BallBox->parent();
  Fire({0, 1});
  Frames(2);
  volley->ReSet();
  const int left = turn->Balls();
  Frames(30);
  EXPECT_EQ(turn->Balls(), left);
  EXPECT_TRUE(volley->lstFireBall.empty());
  EXPECT_EQ(volley->BallBox->name(), "BallBox");
  EXPECT_EQ(volley->BallBox->parent(), parent);
  EXPECT_EQ(volley->BallBox->position(), volley->CurrentBall->position());
}

TEST_F(VolleyTest, ASelectionMissingFromTheCatalogueMakesNoBallsInsteadOfHanging) {
  volley->ReSet();
  record->selectBall = 99;
  StaticData::PlayerBalls = 3;
  // No ball can be made for kind 99, so a loop that ran until the list held 3 would not end;
  // LoadBalls has to give up and log it.
  volley->LoadBalls();
  EXPECT_TRUE(volley->lstFireBall.empty());
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "no ball of kind 99"));
}

TEST_F(VolleyTest, ABallGoingFromOneEdgePieceStraightToAnotherKnowsItCameFromAWall) {
  LittleBall* ball = volley->lstFireBall.at(0);
  pf::GameObject* left = scene().Find("Board/eageLeft/collider");
  pf::GameObject* right = scene().Find("Board/eageRight/collider");
  ASSERT_TRUE(left && right);
  // Hands the contact straight to the ball without a physics step, so the order of the touched
  // pieces is fixed.
  auto touch = [&](pf::GameObject* piece) {
    pf::Collision2D contact;
    contact.gameObject = piece;
    ball->OnCollisionEnter2D(contact);
  };
  ball->firedOut = true;
  touch(left);
  EXPECT_TRUE(ball->isWall);
  EXPECT_FALSE(StaticData::CreateRandomCube);  // the previous contact was no edge
  // isWall is still true from the left edge when this contact comes in, and edge after edge is
  // what raises the stall request.
  touch(right);
  EXPECT_TRUE(ball->isWall);
  EXPECT_TRUE(StaticData::CreateRandomCube);
  // The contact names the collider's object, while the block sits on its parent.
  EXPECT_EQ(ball->cube, right->parent()->GetComponent<LittleBlock>());
}

}  // namespace
