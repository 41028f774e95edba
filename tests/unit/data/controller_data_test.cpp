/*
 * Checks the writing side of the player record: the turn and board saves, the reset for a new
 * game, play time, continue prices, owned balls and the selected ball. Levels, ball count and
 * board text live in StaticData and are saved from there, while the selected ball comes from the
 * record. Results are read back through the preference store and, for the selected ball, from the
 * database file itself.
 */
#include "data/controller_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/launch_line.h"
#include "core/static_data.h"
#include "unit/data/record_test_env.h"

using PlayerRecord = game_test::RecordTest;

TEST_F(PlayerRecord, TheTurnSaveWritesLevelsBallsAndTheSelectedBall) {
  StaticData::TopLevel = 30;
  StaticData::TotalLevel = 400;
  StaticData::Level = 17;
  StaticData::PlayerBalls = 21;
  record->selectBall = 4;

  // Called without an object, yet the selected ball it writes is the one set on the record above.
  ControllerData::SaveData();
  EXPECT_EQ(prefs().GetInt("TopLevel", -1), 30);
  EXPECT_EQ(prefs().GetInt("TotalLevel", -1), 400);
  EXPECT_EQ(prefs().GetInt("SelectBall", -1), 4);
  EXPECT_EQ(prefs().GetInt("Level", -1), 17);
  EXPECT_EQ(prefs().GetInt("PlayerBalls", -1), 21);
}

TEST_F(PlayerRecord, TheBoardSaveWritesTheLevelAndTheBoardText) {
  StaticData::Level = 8;
  StaticData::mapData = "cells";
  ControllerData::SaveMapData();
  EXPECT_EQ(prefs().GetInt("Level", -1), 8);
  EXPECT_EQ(prefs().GetString("mapData", "x"), "cells");
}

TEST_F(PlayerRecord, ResettingForANewGamePutsTheLaunchLineAtTheDefaultBallsRadius) {
  StaticData::mapData = "cells";
  StaticData::PlayerBallsFire = 5;
  StaticData::PlayerBallOnGround = 3;
  // Moved away from the middle so that the check of startX below proves the reset put it back to
  // 4.0.
  StaticData::sX = 1.0f;

  record->ReSetData(kDefaultBallRadius);
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.635f);  // a size-10 ball: 0.125 + 0.51
  EXPECT_FLOAT_EQ(prefs().GetFloat("startY", -1), 0.635f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("startX", -1), 4.0f);
  EXPECT_EQ(StaticData::mapData, "");
  EXPECT_EQ(prefs().GetString("mapData", "x"), "");
  EXPECT_EQ(StaticData::Level, 0);
  EXPECT_EQ(prefs().GetInt("Level", -1), 0);
  EXPECT_EQ(StaticData::PlayerBalls, 1);
  EXPECT_EQ(prefs().GetInt("PlayerBalls", -1), 1);
  EXPECT_EQ(StaticData::PlayerBallsFire, 0);
  EXPECT_EQ(StaticData::PlayerBallOnGround, 0);
}

TEST_F(PlayerRecord, ResettingUsesTheGivenBallRadiusAndTheStartLevel) {
  // A start level of 50 gives level 49 and 50 balls: the level counts from 0 and the ball count is
  // one above it. The default start in the test above gives 0 and 1.
  record->StartLevel = 50;
  record->ReSetData(0.15f);
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.15f + 0.51f);
  EXPECT_EQ(StaticData::Level, 49);
  EXPECT_EQ(StaticData::PlayerBalls, 50);
  EXPECT_EQ(prefs().GetInt("PlayerBalls", -1), 50);
}

TEST_F(PlayerRecord, ALongerCurrentGameRaisesTheLongestGame) {
  record->gameTimeInGameHistory = 10;
  record->SetGameTimeInGame(12);
  EXPECT_EQ(prefs().GetInt("gameTimeInGame", -1), 12);
  EXPECT_EQ(prefs().GetInt("gameTimeInGameHistory", -1), 12);

  // A shorter game replaces the current time but must leave the longest at 12.
  record->SetGameTimeInGame(3);
  EXPECT_EQ(record->GameTimeInGameHistory(), 12);
}

TEST_F(PlayerRecord, TheContinueCountIsReadBackFromTheStore) {
  // Written straight to the store, past the record, so the getter has to read the store and
  // refresh the field.
  prefs().SetInt("relifeCount", 2);
  EXPECT_EQ(record->RelifeCount(), 2);
  EXPECT_EQ(record->relifeCount, 2);
}

TEST_F(PlayerRecord, TheCoinContinuePriceDoublesToTheCapThenRisesByASteadyStep) {
  // The price is 100 doubled for each continue up to 800 at n = 3, then rises by 400 a step: n = 4
  // gives 1200 and n = 7 gives 800 + 4 * 400 = 2400.
  const int expected[] = {100, 200, 400, 800, 1200, 1600, 2000, 2400};
  for (int n = 0; n < 8; ++n) {
    record->SetRelifeCount(n);
    EXPECT_EQ(record->RelifeCost(), expected[n]) << n;
  }
}

TEST_F(PlayerRecord, AnAbsurdStoredContinueCountStillGivesASanePrice) {
  prefs().SetInt("relifeCount", -3);
  EXPECT_EQ(record->RelifeCost(), 100);
  // At 400 a step, two billion continues would leave the 32-bit range, so the price stops at the
  // largest value. The negative count above is priced like 0.
  prefs().SetInt("relifeCount", 2'000'000'000);
  EXPECT_EQ(record->RelifeCost(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(PlayerRecord, CountsOwnedBallsByTheirCommaSeparatedIds) {
  struct Case {
    const char* owned;
    int count;
  };
  for (Case c : {Case{"0", 1}, Case{"0,3,5", 3}, Case{"", 1}}) {
    record->SetPlayerOwnballs(c.owned);
    EXPECT_EQ(record->PlayerOwnedCount(), c.count) << c.owned;
  }
}

namespace {
// The selected ball as the file on disk holds it, through a second connection.
std::optional<int> CommittedInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  // A separate connection sees only committed data, so a write still pending in the store's own
  // transaction would not show up here.
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
  std::optional<int> value;
  // Without a row the result stays empty, which tells a key that never reached the file from a
  // stored 0.
  if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
  // The statement has to be finalized first, because sqlite3_close refuses to close a connection
  // that still has one open.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}
}  // namespace

TEST_F(PlayerRecord, SelectingABallReachesTheDiskAtOnceUnlikeOtherWrites) {
  record->SetMoney(77);
  record->SetSelectBall(3);
  EXPECT_EQ(CommittedInt(prefs().path(), "selectBall"), 3);
  EXPECT_EQ(record->SelectBall(), 3);
}
