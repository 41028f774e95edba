/*
 * Covers what LoadData makes of the preference store on a first run, with valid values, with keys
 * of an older layout and with values of the wrong kind or range. The store is filled first, then
 * LoadData runs on the fixture's record, then the record, StaticData and the store are checked.
 * The store is part of the result because loading also writes: it creates missing keys and moves
 * old coins and boards to the current ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/stored_ranges.h"
#include "unit/data/record_test_env.h"

using PlayerRecordLoad = game_test::RecordTest;

namespace {
using Stored = std::variant<int, float, std::string>;
// The variant's alternative is the kind the key must be stored as, so 0 and 0.0f are different
// expectations: lastGuideTime is an integer, lastVedioAdTime a float.
struct KeyDefault {
  const char* key;
  Stored value;
};

// Every key the load creates on a first run, with its default.
const KeyDefault kFirstRunKeys[] = {
    {"lastGuideTime", 0},
    {"gameTimeHistory", 0},
    {"gameTimeInGame", 0},
    {"lastVedioAdTime", 0.0f},
    {"lastIncentVedio", 0.0f},
    {"getMoneyVedioCount", 0},
    {"lastGetMoneyVedioAd", 0},
    {"startCountHistory", 0},
    {"relifeCountHistory", 0},
    {"gameTimeInGameHistory", 0},
    {"moneyInGame", 0},
    {"money", 1000},
    {"music", 1},
    {"sound", 1},
    {"musicSound", 1},
    {"mGameState", 0},
    {"vediotime", 600},
    {"relifeVedio", 0},
    {"vedioRelifeDate", std::string()},
    {"moneyHistroy", 0},
    {"PlayerMoney", 0},
    {"MapData", std::string()},
    {"TopLevel", 0},
    {"TotalLevel", 0},
    {"selectBall", 0},
    {"loninTime", std::string("0")},
    {"loginCount", 1},
    {"playCount", 0},
    {"clearCount", 0},
    {"shareCount", 0},
    {"packageCount", 0},
    {"playerUseBall", std::string()},
    {"Level", 0},
    {"PlayerBalls", 1},
    {"mapData", std::string()},
    {"startX", 4.0f},
    {"startY", 1.0f},
    {"controlTypeDown", 1},
    {"playerOwnballs", std::string("0")},
};
}  // namespace

TEST_F(PlayerRecordLoad, AFirstRunWritesEveryKeyWithItsDefault) {
  record->LoadData();
  for (const KeyDefault& k : kFirstRunKeys) {
    // Adds the key to a failure message, since one loop covers the whole table.
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(prefs().HasKey(k.key));
    // A sentinel fallback also catches a key written as the wrong kind.
    if (auto* i = std::get_if<int>(&k.value)) {
      EXPECT_EQ(prefs().GetInt(k.key, -12345), *i);
    } else if (auto* f = std::get_if<float>(&k.value)) {
      EXPECT_FLOAT_EQ(prefs().GetFloat(k.key, -1), *f);
    } else {
      EXPECT_EQ(prefs().GetString(k.key, "<wrong kind>"), std::get<std::string>(k.value));
    }
  }
  EXPECT_EQ(record->Money(), 1000);
  // Differs only in case from selectBall, which the load does write, so the two are separate keys.
  EXPECT_FALSE(prefs().HasKey("SelectBall"));  // written by the turn save only
}

TEST_F(PlayerRecordLoad, TheMasterAudioSwitchDefaultsToTheSoundSwitch) {
  // Only sound is stored, so musicSound is missing and must take its default from the loaded
  // switch: 0 here, where a first run gives 1.
  prefs().SetInt("sound", 0);
  record->LoadData();
  EXPECT_FALSE(record->sound);
  EXPECT_FALSE(record->MusicSound());
  EXPECT_EQ(prefs().GetInt("musicSound", -1), 0);
}

TEST_F(PlayerRecordLoad, StoredValuesFillTheRecordAndTheSharedState) {
  prefs().SetInt("TotalLevel", 40);
  prefs().SetInt("TopLevel", 25);
  prefs().SetInt("Level", 12);
  prefs().SetInt("PlayerBalls", 9);
  prefs().SetString("mapData", "board");
  prefs().SetFloat("startX", 2.25f);
  prefs().SetFloat("startY", 0.635f);
  prefs().SetInt("money", 321);
  // The state is stored as a number; 5 reads back as GamePause.
  prefs().SetInt("mGameState", 5);
  prefs().SetInt("controlTypeDown", 0);
  prefs().SetString("playerOwnballs", "0,3,5");

  record->LoadData();
  EXPECT_EQ(StaticData::TotalLevel, 40);
  EXPECT_EQ(StaticData::TopLevel, 25);
  EXPECT_EQ(StaticData::Level, 12);
  EXPECT_EQ(StaticData::PlayerBalls, 9);
  EXPECT_EQ(StaticData::mapData, "board");
  EXPECT_FLOAT_EQ(StaticData::StartX(), 2.25f);
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.635f);
  EXPECT_EQ(record->Money(), 321);
  EXPECT_EQ(record->MGameState(), GameState::GamePause);
  EXPECT_FALSE(record->ControlTypeDown());
  EXPECT_EQ(record->PlayerOwnedCount(), 3);
}

TEST_F(PlayerRecordLoad, TheOlderLayoutsCoinsAndBoardMoveToTheirNewKeys) {
  // No money key is stored, so the default of 1000 applies before the old coins are added: 1000 +
  // 250 = 1250. PlayerMoney is then set to 0, so a second load cannot add them again.
  prefs().SetInt("PlayerMoney", 250);
  prefs().SetString("MapData", "old board");

  record->LoadData();
  EXPECT_EQ(record->Money(), 1250);
  EXPECT_EQ(prefs().GetInt("money", -1), 1250);
  EXPECT_EQ(prefs().GetInt("PlayerMoney", -1), 0);
  EXPECT_EQ(prefs().GetString("MapData", "x"), "");
  EXPECT_EQ(prefs().GetString("mapData", "x"), "old board");
  EXPECT_EQ(StaticData::mapData, "old board");
  EXPECT_TRUE(plugin.Events().empty());  // a migration is no coin change to report
}

TEST_F(PlayerRecordLoad, AnOldBoardDoesNotReplaceACurrentOne) {
  prefs().SetString("MapData", "old board");
  prefs().SetString("mapData", "new board");
  prefs().SetInt("money", 500);
  // Coins and board follow different rules. The old coins are still added, 500 + 20 = 520, while
  // the old board is ignored because a current one exists, and it stays under its old key.
  prefs().SetInt("PlayerMoney", 20);

  record->LoadData();
  EXPECT_EQ(StaticData::mapData, "new board");
  EXPECT_EQ(prefs().GetString("MapData", "x"), "old board");
  EXPECT_EQ(record->Money(), 520);
}

TEST_F(PlayerRecordLoad, OldCoinsAddWithoutWrappingIntoADebt) {
  // Ten below the cap plus the largest int does not fit in 32 bits, so the sum must stop at
  // kMaxCoins both in the record and in the store.
  prefs().SetInt("money", kMaxCoins - 10);
  prefs().SetInt("PlayerMoney", std::numeric_limits<int>::max());
  record->LoadData();
  EXPECT_EQ(record->Money(), kMaxCoins);
  EXPECT_EQ(prefs().GetInt("money"), kMaxCoins);
}

// What each kind of bad stored value leads to.
TEST_F(PlayerRecordLoad, BadStoredValuesLoadAsDefaultsOrAsTheyAre) {
  prefs().SetString("money", "lots");           // text for a number: the default
  prefs().SetFloat("loginCount", 3.7f);         // float for an int: truncated
  prefs().SetInt("music", 2);                   // not 1: false
  prefs().SetString("sound", "on");             // text for a boolean: the default
  prefs().SetInt("loninTime", 5);               // number for a text: the default
  prefs().SetString("mapData", "%%garbage%%");  // kept for the board to judge
  prefs().SetInt("mGameState", 42);             // no state: the start screen
  prefs().SetFloat("startX", std::nanf(""));    // not finite: the middle of the line
  prefs().SetFloat("startY", std::numeric_limits<float>::infinity());  // the resting height

  record->LoadData();
  EXPECT_EQ(record->Money(), 1000);
  EXPECT_EQ(record->loginCount, 3);
  EXPECT_FALSE(record->Music());
  EXPECT_TRUE(record->Sound());
  EXPECT_EQ(record->LoginTime(), "0");
  EXPECT_EQ(StaticData::mapData, "%%garbage%%");
  EXPECT_EQ(record->MGameState(), GameState::Start);
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
  // 0.51 plus the radius 0.125 gives 0.635, which is not the 1.0 that a first run stores for a
  // missing startY.
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.51f + 0.125f);
  // The warning names the key whose value was replaced, so a bad launch point can be traced in the
  // log.
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "startX"));
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "startY"));
}

TEST_F(PlayerRecordLoad, TheRecordIsReachableThroughInstanceUntilDestroyed) {
  EXPECT_EQ(Single<ControllerData>::Instance(), record);
  scene().Destroy(&record->gameObject());
  engine().Step(0.016);
  EXPECT_EQ(Single<ControllerData>::Instance(), nullptr);
}
