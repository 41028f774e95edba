// The phases of a game: new game, continue offer, continue, game over,
// pause and resume, leaving for the start screen and coming back.
#include <gtest/gtest.h>

#include "core/launch_line.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

// Starts each test with a game already running at level 1. The tests then drive the turn object
// through its phase changes and compare the live state with what was written to the preferences.
class GamePhasesTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
  }
  GameState State() const { return record->MGameState(); }
  void PutBlock(int x, int y, int life = 3) {
    board->Cell(x, y)->SetMBlockType(BlockType::block);
    board->Cell(x, y)->SetLife(life);
  }
  BlockType Kind(int x, int y) const { return board->Cell(x, y)->MBlockType(); }
};

TEST_F(GamePhasesTest, ANewGameStartsAtTheStartLevelWithThatManyBallsInPlay) {
  EXPECT_EQ(State(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, 1);
  EXPECT_EQ(turn->Balls(), 1);
  EXPECT_TRUE(StaticData::CanShot);
  EXPECT_TRUE(turn->main->activeSelf());
  // The phase is stored as its integer value as soon as the game starts, which is what a relaunch
  // would read.
  EXPECT_EQ(prefs().GetInt("mGameState"), static_cast<int>(GameState::InGame));
}

TEST_F(GamePhasesTest, TheLevelSkipStartsAtFiftyWithFiftyBalls) {
  // ReGame reads the start level, so it has to be set first; the game begun in SetUp is replaced.
  record->StartLevel = 50;
  turn->ReGame();
  EXPECT_EQ(StaticData::Level, 50);
  EXPECT_EQ(StaticData::PlayerBalls, 50);
  EXPECT_EQ(turn->Balls(), 50);
}

// The launch height is the ground's top plus the ball's radius. Both kinds fit radius = size *
// 0.0125: 12 gives 0.15 and 8 gives 0.1.
TEST_F(GamePhasesTest, ANewGameAndAGameOverPutTheLaunchLineAtTheSelectedKindsRadius) {
  record->SetSelectBall(4);  // lime, size 12: radius 0.15
  turn->ReGame();
  EXPECT_FLOAT_EQ(StaticData::StartY(), kGroundTop + 0.15f);
  EXPECT_FLOAT_EQ(turn->StartPoint.y, kGroundTop + 0.15f);

  record->SetSelectBall(1);  // mint, size 8: radius 0.1
  // The game over is reached through the continue offer, and the new height must also land in the
  // preferences.
  turn->ShowRelifeView();
  turn->GameOver();
  EXPECT_FLOAT_EQ(StaticData::StartY(), kGroundTop + 0.1f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("startY"), kGroundTop + 0.1f);
}

TEST_F(GamePhasesTest, AGameOverPaysALevelACoinAndLeavesNothingToResume) {
  StaticData::Level = 37;
  record->SetMoney(5);
  record->MoneyTemp = 4;  // caught in the last volley: lost
  turn->ShowRelifeView();
  ASSERT_EQ(State(), GameState::GameRelife);

  turn->GameOver();

  EXPECT_EQ(State(), GameState::GameOver);
  // One coin per level is paid on top of the 5 held. The 4 in MoneyTemp are dropped; booking them
  // would give 46 instead of 42.
  EXPECT_EQ(record->Money(), 5 + 37);
  EXPECT_EQ(record->MoneyInGame(), 37);
  EXPECT_EQ(record->LevelGameOver, 37);
  EXPECT_EQ(StaticData::TopLevel, 37);
  EXPECT_EQ(StaticData::Level, 0);
  EXPECT_EQ(record->MoneyTemp, 0);
  EXPECT_FALSE(record->updateingame);
  EXPECT_EQ(prefs().GetInt("money"), 42);
  EXPECT_EQ(prefs().GetInt("mGameState"), static_cast<int>(GameState::GameOver));

  turn->mStartGame();  // the start button after a game over: a new game
  EXPECT_EQ(State(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, 1);
}

TEST_F(GamePhasesTest, AContinueEmptiesTheFourLowestRowsAndBooksTheTurn) {
  // Row 4 is filled as well to pin the upper edge of the cleared area: rows 0 to 3 must empty and
  // row 4 must stay.
  for (int y = 0; y <= 4; ++y) PutBlock(3, y);
  board->Cell(5, 2)->SetMBlockType(BlockType::littleBallAdd);
  record->SetMoney(0);
  record->MoneyTemp = 3;  // caught in the volley that reached the death line: kept
  const int balls = StaticData::PlayerBalls;
  turn->ShowRelifeView();

  turn->RelifeSucceeded();

  EXPECT_EQ(State(), GameState::InGame);
  for (int y = 0; y <= 3; ++y) EXPECT_EQ(Kind(3, y), BlockType::Default) << "row " << y;
  EXPECT_EQ(Kind(3, 4), BlockType::block);
  EXPECT_EQ(Kind(5, 2), BlockType::Default);
  EXPECT_EQ(StaticData::PlayerBalls, balls + 1);  // the extra-ball item in row 2 counts
  // Unlike at a game over, the coins in MoneyTemp are booked: 0 + 3.
  EXPECT_EQ(record->Money(), 3);
  EXPECT_TRUE(StaticData::CanShot);
  EXPECT_EQ(record->RelifeCountHistory(), 1);
  EXPECT_EQ(prefs().GetInt("relifeCountHistory"), 1);
}

TEST_F(GamePhasesTest, PauseFreezesTimeAndResumeRestoresTheSpeedInForce) {
  pf::SetTimeScale(2);
  turn->mPauseGame(true);
  EXPECT_EQ(State(), GameState::GamePause);
  EXPECT_EQ(pf::TimeScale(), 0);
  // Time already stands at 0 here. Saving the speed again would store that 0, and the resume would
  // leave the game frozen.
  turn->mPauseGame(true);  // already paused: the saved speed stays 2
  turn->mPauseGame(false);
  EXPECT_EQ(State(), GameState::InGame);
  EXPECT_EQ(pf::TimeScale(), 2);
  // The time scale is global, so it is put back for whatever runs next.
  pf::SetTimeScale(1);
}

TEST_F(GamePhasesTest, PausingOrResumingInTheWrongStateChangesNothing) {
  struct Case {
    GameState state;
    bool pause;
  };
  for (Case c : {Case{GameState::Start, true}, Case{GameState::GameOver, true},
                 Case{GameState::InGame, false}, Case{GameState::Start, false}}) {
    record->SetMGameState(c.state);
    // Starting from 1 makes a wrongly accepted pause visible, since it would set the scale to 0.
    pf::SetTimeScale(1);
    turn->mPauseGame(c.pause);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(pf::TimeScale(), 1);
  }
}

// The state under the offer stays the offer's, so that neither the input
// loop nor a relaunch takes the game for one in play.
TEST_F(GamePhasesTest, APauseOverTheContinueOfferResumesToTheOfferWithTheTurnStillStopped) {
  // The pause has to remember which state it covered: resuming to InGame would drop the offer
  // while the turn is still stopped.
  turn->ShowRelifeView();
  turn->mPauseGame(true);
  EXPECT_EQ(State(), GameState::GamePause);
  turn->mPauseGame(false);
  EXPECT_EQ(State(), GameState::GameRelife);
  EXPECT_EQ(prefs().GetInt("mGameState"), static_cast<int>(GameState::GameRelife));
  EXPECT_EQ(turn->phase(), TurnPhase::ContinueOffer);
  EXPECT_FALSE(StaticData::CanShot);
}

TEST_F(GamePhasesTest, LeavingForTheStartScreenKeepsTheGameForTheStartButton) {
  PutBlock(2, 5, 9);
  // The test changes the cells and statics directly, so it saves both itself: SaveMap for the
  // board, SaveData for the level and ball count. The start button later restores from these.
  board->SaveMap();
  StaticData::Level = 12;
  StaticData::PlayerBalls = 7;
  ControllerData::SaveData();

  turn->MainGameView();

  EXPECT_EQ(State(), GameState::Start);
  EXPECT_EQ(Kind(2, 5), BlockType::Default);  // cells cleared, the saved board kept
  EXPECT_EQ(StaticData::TopLevel, 12);
  turn->mStartGame();
  EXPECT_EQ(State(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, 12);
  EXPECT_EQ(turn->Balls(), 7);
  EXPECT_EQ(Kind(2, 5), BlockType::block);
  EXPECT_EQ(board->Cell(2, 5)->Life(), 9);
}

// Unlike leaving for the start screen, giving up does not keep level 20: the level is back at 1
// although the state is Start, not InGame.
TEST_F(GamePhasesTest, GivingUpLeavesANewGameReadyBehindTheStartScreen) {
  StaticData::Level = 20;
  turn->GaveUpGame();
  EXPECT_EQ(State(), GameState::Start);
  EXPECT_EQ(StaticData::Level, 1);
}

}  // namespace

namespace {

// Skips StartNewGame, so the first ReGame in a test is the first game that can make an offer. The
// best level is set after the scene is built.
class LevelSkipOfferTest : public game_test::VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    plugin.stringAnswer = "1";  // a rewarded video is ready
    StaticData::TopLevel = 60;
  }
  // Counts over the whole test, so a second game that offers again brings the total to 2.
  int Offers() const {
    int n = 0;
    for (const std::string& e : plugin.Events()) n += e == "跳关界面弹出";
    return n;
  }
};

TEST_F(LevelSkipOfferTest, ANewGameOffersTheSkipToPlayersWhoReachedFiftyOncePerGame) {
  turn->ReGame();
  EXPECT_EQ(Offers(), 1);
  EXPECT_EQ(record->MGameState(), GameState::GamePause);  // paused while it asks
  // The offer left the game paused, so it is resumed before the next one starts.
  turn->mPauseGame(false);
  turn->ReGame();
  EXPECT_EQ(Offers(), 2);  // every new game may offer it again
}

TEST_F(LevelSkipOfferTest, NoSkipIsOfferedBelowABestOfFifty) {
  // One below the limit. With no offer made there is no pause either, so the game is in play at
  // once.
  StaticData::TopLevel = 49;
  turn->ReGame();
  EXPECT_EQ(Offers(), 0);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
}

}  // namespace
