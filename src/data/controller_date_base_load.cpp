// Loading the base part of the record and moving the older layout's keys.
#include <algorithm>
#include <limits>

#include "data/controller_date_base.h"
#include "data/player_data_prefs.h"

void ControllerDateBase::LoadData() {
  LoadBase();
  loadOldData();
}

// The order is the order keys are created on a first run.
void ControllerDateBase::LoadBase() {
  lastGuideTime = PlayerDataPrefs::GetInt("lastGuideTime", lastGuideTime);
  gameTimeHistory = PlayerDataPrefs::GetInt("gameTimeHistory", gameTimeHistory);
  gameTimeInGame = PlayerDataPrefs::GetInt("gameTimeInGame", gameTimeInGame);
  lastVedioAdTime = PlayerDataPrefs::GetDouble("lastVedioAdTime", lastVedioAdTime);
  lastIncentVedio = PlayerDataPrefs::GetDouble("lastIncentVedio", lastIncentVedio);
  getMoneyVedioCount = PlayerDataPrefs::GetInt("getMoneyVedioCount", getMoneyVedioCount);
  lastGetMoneyVedioAd = PlayerDataPrefs::GetInt("lastGetMoneyVedioAd", lastGetMoneyVedioAd);
  startCountHistory = PlayerDataPrefs::GetInt("startCountHistory", startCountHistory);
  relifeCountHistory = PlayerDataPrefs::GetInt("relifeCountHistory", relifeCountHistory);
  gameTimeInGameHistory = PlayerDataPrefs::GetInt("gameTimeInGameHistory", gameTimeInGameHistory);
  moneyInGame = PlayerDataPrefs::GetInt("moneyInGame", moneyInGame);
  money = PlayerDataPrefs::GetInt("money", money);
  music = PlayerDataPrefs::GetBool("music", music);
  sound = PlayerDataPrefs::GetBool("sound", sound);
  musicSound = PlayerDataPrefs::GetBool("musicSound", sound);
  mGameState = static_cast<GameState>(
      PlayerDataPrefs::GetInt("mGameState", static_cast<std::int32_t>(mGameState)));
  vediotime = PlayerDataPrefs::GetInt("vediotime", vediotime);
  relifeVedio = PlayerDataPrefs::GetInt("relifeVedio", relifeVedio);
  vedioRelifeDate = PlayerDataPrefs::GetString("vedioRelifeDate", vedioRelifeDate);
  moneyHistroy = PlayerDataPrefs::GetInt("moneyHistroy", moneyHistroy);
}

void ControllerDateBase::loadOldData() {
  const std::int32_t oldMoney = PlayerDataPrefs::GetInt("PlayerMoney", 0);
  if (oldMoney > 0) {
    // Saturating: two large stored balances must not wrap into a debt.
    const std::int64_t sum = std::int64_t{money} + oldMoney;
    money = static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    PlayerDataPrefs::SetInt("money", money);
    PlayerDataPrefs::SetInt("PlayerMoney", 0);
  }
  const std::string oldMap = PlayerDataPrefs::GetString("MapData", "");
  const std::string map = PlayerDataPrefs::GetString("mapData", "");
  if (map.empty() && !oldMap.empty()) {
    PlayerDataPrefs::SetString("MapData", "");
    PlayerDataPrefs::SetString("mapData", oldMap);
  }
}
