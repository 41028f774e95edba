/*
 * Checks the bouncer that appears when a ball makes no progress. StartRandomCube checks at once
 * and then every three seconds of game time, and shows RandomCube if a request is pending and the
 * wall clock has moved far enough past StaticData::LastTimes. Game time and wall clock advance
 * separately here, so a test can age the quiet time without running a check.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "platform/random.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

class StallBreaker : public BoardTest {
 protected:
  void SetUp() override { BuildBoard(); }

  // Real time passes on the wall clock while the game runs its frames.
  void Wait(double seconds) {
    // Adding 0.5 rounds to the nearest count of steps, so 2.9 seconds gives 29 even if the product
    // falls just short.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      pf::AdvanceFakeClock(0.1);
      engine().Step(0.1);
    }
  }
  void RequestAt(float height) {
    StaticData::CreateRandomCube = true;
    StaticData::RandomCubeY = height;
  }
};

}  // namespace

TEST_F(StallBreaker, ShowsTheBouncerAtTheStalledBallsHeightAfterFourQuietSeconds) {
  std::set<float> columns;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    pf::SeedRandom(seed);
    board->RandomCube->SetActive(false);
    StaticData::LastTimes = pf::Now();
    board->StartRandomCube();
    RequestAt(3.25f);
    Wait(2.9);  // the check at 0 s and 3 s: not long enough
    EXPECT_FALSE(board->RandomCube->activeSelf());
    // Only the wall clock moves, so the check due at 3 s of game time finds about 4.2 s of quiet.
    pf::AdvanceFakeClock(1.2);  // 4.1 s since the last progress
    Wait(3.0);
    ASSERT_TRUE(board->RandomCube->activeSelf()) << seed;
    const pf::Vec3 at = board->RandomCube->position();
    EXPECT_EQ(at.y, 3.25f);
    EXPECT_EQ(at.x, std::floor(at.x));
    columns.insert(at.x);
    // Ends this seed's checks before the next seed starts its own.
    board->StopRandomCube();
  }
  EXPECT_EQ(columns, (std::set<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(StallBreaker, WithoutARequestTheBouncerStaysHidden) {
  StaticData::LastTimes = pf::Now();
  board->StartRandomCube();
  Wait(10);
  EXPECT_FALSE(board->RandomCube->activeSelf());
}

TEST_F(StallBreaker, CountsOnlyTheSecondsFieldOfTheQuietTime) {
  StaticData::LastTimes = pf::Now();
  pf::AdvanceFakeClock(62);  // one minute and two seconds: the field says 2
  RequestAt(2);
  board->StartRandomCube();
  EXPECT_FALSE(board->RandomCube->activeSelf());
  // The next check runs three seconds later, at about 67 s, when the field reads 7.
  pf::AdvanceFakeClock(2);  // 64 s: the field says 4
  Wait(3);
  EXPECT_TRUE(board->RandomCube->activeSelf());
}

TEST_F(StallBreaker, StoppingItEndsTheChecks) {
  StaticData::LastTimes = pf::Now();
  board->StartRandomCube();
  EXPECT_TRUE(board->b_StartRandomCube);
  board->StopRandomCube();
  EXPECT_FALSE(board->b_StartRandomCube);
  // Request and quiet time are both in place after the stop, so a surviving check would show the
  // bouncer.
  RequestAt(2);
  pf::AdvanceFakeClock(5);
  Wait(7);
  EXPECT_FALSE(board->RandomCube->activeSelf());
}

TEST_F(StallBreaker, ShowingTheBouncerRestartsTheQuietTime) {
  StaticData::LastTimes = pf::Now();
  pf::AdvanceFakeClock(5);
  RequestAt(2);
  // No frame is stepped in this test: the check made on starting has to show the bouncer.
  board->StartRandomCube();
  ASSERT_TRUE(board->RandomCube->activeSelf());
  EXPECT_EQ(StaticData::LastTimes, pf::Now());
}
