// Stored values out of their sane range, as a hand-edited or damaged store
// holds them: each is corrected once at load with one warning line and the
// corrected value stored, and the game then plays a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "balls/little_ball_info.h"
#include "balls/volley_controller.h"
#include "data/stored_ranges.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;
using Stored = std::variant<int, float, std::string>;

constexpr float kInf = std::numeric_limits<float>::infinity();
// A size-10 ball (the first kind) rests 0.125 inside each wall.
constexpr float kLeftmost = 0.625f, kRightmost = 7.375f, kResting = 0.635f;

struct BadValue {
  const char* what;
  const char* key;
  Stored stored;
  Stored corrected;
};

void Store(pf::PrefStore& prefs, const char* key, const Stored& value) {
  if (auto* i = std::get_if<int>(&value))
    prefs.SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&value))
    prefs.SetFloat(key, *f);
  else
    prefs.SetString(key, std::get<std::string>(value));
}

void ExpectStored(pf::PrefStore& prefs, const char* key, const Stored& value) {
  if (auto* i = std::get_if<int>(&value))
    EXPECT_EQ(prefs.GetInt(key, -12345), *i);
  else if (auto* f = std::get_if<float>(&value))
    EXPECT_FLOAT_EQ(prefs.GetFloat(key, -12345), *f);
  else
    EXPECT_EQ(prefs.GetString(key, "<wrong kind>"), std::get<std::string>(value));
}

class StoredValueBounds : public VolleySceneTest, public ::testing::WithParamInterface<BadValue> {
 protected:
  // What the start-up (or the start button) does with a game left in play:
  // the saved board, the saved volley and aiming allowed at the saved
  // launch point.
  void ResumeSavedGame() {
    record->SetMGameState(GameState::InGame);
    const pf::Vec3 launch{StaticData::StartX(), StaticData::StartY(), 0};
    turn->main->SetActive(true);
    turn->ArrowMark->SetPosition(launch);
    turn->StartPoint = launch;
    volley->BallBox->SetPosition(launch);
    board->LoadCubeData();
    volley->InitBallsFirst();
    volley->LoadBalls();
    turn->ResetTurn(TurnPhase::Aiming);
  }

  // Fires up and to the left and waits for the end of the turn; a large
  // volley is recalled once firing is under way, as a player would.
  bool PlayATurn() {
    Fire(pf::Vec2{-0.3f, 1.0f}.Normalized());
    if (StaticData::CanShot) return false;
    if (StaticData::PlayerBalls > 50) {
      Frames(30);
      turn->Collected();
    }
    return RunUntil([] { return StaticData::CanShot; }, 6000);
  }
};

TEST_P(StoredValueBounds, IsCorrectedOnceAtLoadAndTheGamePlaysATurn) {
  const BadValue& bad = GetParam();
  prefs().SetInt("mGameState", static_cast<int>(GameState::InGame));
  prefs().SetInt("Level", 5);
  Store(prefs(), bad.key, bad.stored);
  BuildScene();
  ExpectStored(prefs(), bad.key, bad.corrected);
  ResumeSavedGame();

  EXPECT_EQ(log.Count("stored \"" + std::string(bad.key) + "\" was"), 1);
  EXPECT_EQ(log.Count("stored \""), 1) << "only the bad value is corrected";
  // Always playable: the first kind owned and selected, a volley of at least one ball.
  EXPECT_EQ(record->selectBall, 0);
  ASSERT_TRUE(record->dicBall.contains(0));
  EXPECT_NE(record->dicBall.at(0)->lockType, LockType::Locked);
  EXPECT_GE(StaticData::PlayerBalls, 1);
  EXPECT_LE(StaticData::PlayerBalls, kMaxBalls);
  EXPECT_EQ(static_cast<int>(volley->lstFireBall.size()), StaticData::PlayerBalls);
  EXPECT_GE(StaticData::StartX(), kLeftmost);
  EXPECT_LE(StaticData::StartX(), kRightmost);

  const int level = StaticData::Level;
  ASSERT_TRUE(PlayATurn()) << "the turn never ended";
  EXPECT_EQ(StaticData::Level, std::min(level + 1, kMaxLevel));
  EXPECT_GE(StaticData::StartX(), kLeftmost);
  EXPECT_LE(StaticData::StartX(), kRightmost);
  EXPECT_GE(record->Money(), 0);
  EXPECT_LE(record->Money(), kMaxCoins);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValueBounds,
    ::testing::Values(
        // A volley that can be fired: kinds, selection and ball counts.
        BadValue{"owned list with a piece that is no id", "playerOwnballs", "0,abc", "0"},
        BadValue{"owned list without the first kind", "playerOwnballs", "3,3", "0,3"},
        BadValue{"owned list empty", "playerOwnballs", "", "0"},
        BadValue{"unknown selection", "selectBall", 99, 0},
        BadValue{"selection not owned", "selectBall", 3, 0},
        BadValue{"no balls", "PlayerBalls", 0, 1}, BadValue{"negative balls", "PlayerBalls", -7, 1},
        BadValue{"a billion balls", "PlayerBalls", 1'000'000'000, kMaxBalls},
        BadValue{"a volley make-up of the int32 maximum", "playerUseBall", "0,2147483647;", "0,1;"},
        BadValue{"a volley make-up that wraps when summed", "playerUseBall",
                 "0,2147483647;1,2147483647;", "0,1;"},
        BadValue{"a volley make-up that is no record", "playerUseBall", "0,1;x", "0,1;"},
        // The launch point on the line between the walls.
        BadValue{"launch point right of the wall", "startX", 55.0f, kRightmost},
        BadValue{"launch point left of the wall", "startX", -3.0f, kLeftmost},
        BadValue{"launch point not a number", "startX", std::nanf(""), 4.0f},
        BadValue{"launch point of huge magnitude", "startX", 3e38f, kRightmost},
        BadValue{"launch height of huge magnitude", "startY", -3e38f, kResting},
        BadValue{"launch point below the ground", "startY", -2.0f, kResting},
        BadValue{"launch point in the sky", "startY", kInf, kResting},
        // Coins, levels and counters inside the range their arithmetic saturates in.
        BadValue{"more coins than nine digits", "money", 2'147'483'647, kMaxCoins},
        BadValue{"a debt", "money", -5, 0},
        BadValue{"coins of this game beyond nine digits", "moneyInGame", 2'000'000'000, kMaxCoins},
        BadValue{"the int32 maximum as the level", "Level", 2'147'483'647, kMaxLevel},
        BadValue{"a negative best level", "TopLevel", -3, 0},
        BadValue{"a negative total of levels", "TotalLevel", -1, 0},
        BadValue{"no login day", "loginCount", 0, 1},
        BadValue{"negative play time", "gameTimeHistory", -60, 0},
        BadValue{"a coin-store video counter past 3", "getMoneyVedioCount", 9, 3},
        BadValue{"an unknown game state", "mGameState", 42, static_cast<int>(GameState::Start)},
        BadValue{"a video time that is no time", "lastVedioAdTime", -kInf, 0.0f}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The values that the game's own turns reach: coins, levels and counters stop
// at their bound instead of wrapping past the int32 maximum.
TEST_F(VolleySceneTest, CoinsLevelsAndCountersSaturateInPlay) {
  prefs().SetInt("money", kMaxCoins);
  prefs().SetInt("moneyInGame", kMaxCoins);
  prefs().SetInt("Level", kMaxLevel);
  prefs().SetInt("TotalLevel", kInt32Max);
  prefs().SetInt("PlayerBalls", kMaxBalls);
  prefs().SetInt("gameTimeHistory", kInt32Max);
  prefs().SetInt("gameTimeInGame", kInt32Max);
  BuildScene();
  ASSERT_EQ(log.Count("stored \""), 0);
  record->MoneyTemp = 3;
  ControllerData::PlayerBallsTemp = 2;
  board->StepBoard();
  turn->LevelNumbUp();
  record->updateingame = true;
  Frames(70);  // one play-time tick
  EXPECT_EQ(record->Money(), kMaxCoins);
  EXPECT_EQ(record->MoneyInGame(), kMaxCoins);
  EXPECT_EQ(StaticData::Level, kMaxLevel);
  EXPECT_EQ(StaticData::TotalLevel, kInt32Max);
  EXPECT_EQ(StaticData::PlayerBalls, kMaxBalls);
  EXPECT_EQ(record->GameTimeHistory(), kInt32Max);
  EXPECT_EQ(record->GameTimeInGame(), kInt32Max);
  EXPECT_EQ(prefs().GetInt("money"), kMaxCoins);
}

}  // namespace
