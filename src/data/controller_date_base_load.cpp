// Loading the base part of the record and moving the older layout's keys.
#include "data/controller_date_base.h"
#include "data/player_data_prefs.h"

namespace {
// A number that names no GameState (a damaged store) is the start screen,
// which the start-up can always show; a game in progress resumes from there.
GameState StoredGameState(GameState value) {
  // A missing key is created here with the state the record already holds. GetIntWithin would not
  // do: it clamps to the nearest bound, so a number above GamePause would come back as GamePause
  // instead of Start. The test accepts every number from Start to GamePause, so a state added
  // outside those two would be rejected.
  const std::int32_t stored =
      PlayerDataPrefs::GetInt("mGameState", static_cast<std::int32_t>(value));
  if (stored >= static_cast<std::int32_t>(GameState::Start) &&
      stored <= static_cast<std::int32_t>(GameState::GamePause))
    return static_cast<GameState>(stored);
  PlayerDataPrefs::WarnCorrected("mGameState", std::to_string(stored), "no game state",
                                 std::to_string(static_cast<std::int32_t>(GameState::Start)));
  // Writing the correction back means the next load finds a valid state and does not warn again.
  PlayerDataPrefs::SetInt("mGameState", static_cast<std::int32_t>(GameState::Start));
  return GameState::Start;
}
}  // namespace

// The base values must be read first, because loadOldData adds to money. The other way round, the
// stored balance would be overwritten by the member's default plus the old coins.
void ControllerDateBase::LoadData() {
  LoadBase();
  loadOldData();
}

// The order is the order keys are created on a first run.
void ControllerDateBase::LoadBase() {
  // Each read passes the member's present value as the default, so whatever the record holds
  // before loading is what a first run stores.
  lastGuideTime = PlayerDataPrefs::GetIntWithin("lastGuideTime", lastGuideTime, kEpochRange);
  gameTimeHistory = PlayerDataPrefs::GetIntWithin("gameTimeHistory", gameTimeHistory, kCountRange);
  gameTimeInGame = PlayerDataPrefs::GetIntWithin("gameTimeInGame", gameTimeInGame, kCountRange);
  lastVedioAdTime = PlayerDataPrefs::GetDoubleAtLeast("lastVedioAdTime", lastVedioAdTime, 0);
  lastIncentVedio = PlayerDataPrefs::GetDoubleAtLeast("lastIncentVedio", lastIncentVedio, 0);
  getMoneyVedioCount = PlayerDataPrefs::GetIntWithin("getMoneyVedioCount", getMoneyVedioCount,
                                                     kMoneyVideoCountRange);
  lastGetMoneyVedioAd =
      PlayerDataPrefs::GetIntWithin("lastGetMoneyVedioAd", lastGetMoneyVedioAd, kEpochRange);
  startCountHistory =
      PlayerDataPrefs::GetIntWithin("startCountHistory", startCountHistory, kCountRange);
  relifeCountHistory =
      PlayerDataPrefs::GetIntWithin("relifeCountHistory", relifeCountHistory, kCountRange);
  gameTimeInGameHistory =
      PlayerDataPrefs::GetIntWithin("gameTimeInGameHistory", gameTimeInGameHistory, kCountRange);
  moneyInGame = PlayerDataPrefs::GetIntWithin("moneyInGame", moneyInGame, kCoinRange);
  money = PlayerDataPrefs::GetIntWithin("money", money, kCoinRange);
  music = PlayerDataPrefs::GetBool("music", music);
  sound = PlayerDataPrefs::GetBool("sound", sound);
  // The default is the sound setting just read, not musicSound's own value, so this line must stay
  // below that one. A store with sound off and no musicSound key gets musicSound off as well.
  musicSound = PlayerDataPrefs::GetBool("musicSound", sound);
  LoadReduceMotion();
  mGameState = StoredGameState(mGameState);
  vediotime = PlayerDataPrefs::GetIntWithin("vediotime", vediotime, kCountRange);
  relifeVedio = PlayerDataPrefs::GetIntWithin("relifeVedio", relifeVedio, kCountRange);
  vedioRelifeDate = PlayerDataPrefs::GetString("vedioRelifeDate", vedioRelifeDate);
  moneyHistroy = PlayerDataPrefs::GetIntWithin("moneyHistroy", moneyHistroy, kMoneyBucketRange);
}

void ControllerDateBase::loadOldData() {
  const std::int32_t oldMoney = PlayerDataPrefs::GetInt("PlayerMoney", 0);
  if (oldMoney > 0) {
    // The sum stops at the range's upper bound: 999,999,900 plus 500 old coins gives 999,999,999.
    money = AddSaturated(money, oldMoney, kCoinRange.min, kCoinRange.max);
    PlayerDataPrefs::SetInt("money", money);
    // Zeroing the old key makes the move happen once; otherwise the same coins would be added at
    // every load.
    PlayerDataPrefs::SetInt("PlayerMoney", 0);
  }
  const std::string oldMap = PlayerDataPrefs::GetString("MapData", "");
  const std::string map = PlayerDataPrefs::GetString("mapData", "");
  // The old map moves only into an empty slot, so a map already saved under the newer key is never
  // replaced. The two keys differ only in the case of their first letter.
  if (map.empty() && !oldMap.empty()) {
    PlayerDataPrefs::SetString("MapData", "");
    PlayerDataPrefs::SetString("mapData", oldMap);
  }
}
