// Loading the base part of the record and moving the older layout's keys.
#include "core/system_texts.h"
#include "data/controller_data_base.h"
#include "data/player_data_prefs.h"

namespace {
// A number that names no GameState (a damaged store) is the start screen,
// which the start-up can always show; a game in progress resumes from there.
GameState StoredGameState(GameState value) {
  // Read as a plain number and checked before the cast, so a stored value outside Start to
  // GamePause never becomes a GameState.
  const std::int32_t stored =
      PlayerDataPrefs::GetInt(stored_key::kGameState, static_cast<std::int32_t>(value));
  if (stored >= static_cast<std::int32_t>(GameState::Start) &&
      stored <= static_cast<std::int32_t>(GameState::GamePause))
    return static_cast<GameState>(stored);
  PlayerDataPrefs::WarnCorrected(stored_key::kGameState, std::to_string(stored), "no game state",
                                 std::to_string(static_cast<std::int32_t>(GameState::Start)));
  // The replacement is written back as well, so the next load finds a valid state and does not
  // warn again.
  PlayerDataPrefs::SetInt(stored_key::kGameState, static_cast<std::int32_t>(GameState::Start));
  return GameState::Start;
}
}  // namespace

// The order matters: loadOldData adds the old coins to money, which must already hold the stored
// balance, and LoadBase would overwrite a sum made earlier.
void ControllerDataBase::LoadData() {
  LoadBase();
  loadOldData();
}

// The order is the order keys are created on a first run.
void ControllerDataBase::LoadBase() {
  // Each field is passed as its own default, so the initialisers in the class serve as the
  // first-run values. The fields are assigned directly instead of through their setters, which
  // keeps loading from raising records or sending reports.
  lastGuideTime =
      PlayerDataPrefs::GetIntWithin(stored_key::kLastGuideTime, lastGuideTime, kEpochRange);
  gameTimeHistory =
      PlayerDataPrefs::GetIntWithin(stored_key::kGameTimeHistory, gameTimeHistory, kCountRange);
  gameTimeInGame =
      PlayerDataPrefs::GetIntWithin(stored_key::kGameTimeInGame, gameTimeInGame, kCountRange);
  lastVideoAdTime =
      PlayerDataPrefs::GetDoubleAtLeast(stored_key::kLastVideoAdTime, lastVideoAdTime, 0);
  lastIncentVideo =
      PlayerDataPrefs::GetDoubleAtLeast(stored_key::kLastIncentVideo, lastIncentVideo, 0);
  // This count and the time read next belong together: ADMoneyShow picks the cooldown by the count
  // and measures it from the time.
  getMoneyVideoCount = PlayerDataPrefs::GetIntWithin(stored_key::kGetMoneyVideoCount,
                                                     getMoneyVideoCount, kMoneyVideoCountRange);
  lastGetMoneyVideoAd = PlayerDataPrefs::GetIntWithin(stored_key::kLastGetMoneyVideoAd,
                                                      lastGetMoneyVideoAd, kEpochRange);
  startCountHistory =
      PlayerDataPrefs::GetIntWithin(stored_key::kStartCountHistory, startCountHistory, kCountRange);
  relifeCountHistory = PlayerDataPrefs::GetIntWithin(stored_key::kRelifeCountHistory,
                                                     relifeCountHistory, kCountRange);
  gameTimeInGameHistory = PlayerDataPrefs::GetIntWithin(stored_key::kGameTimeInGameHistory,
                                                        gameTimeInGameHistory, kCountRange);
  moneyInGame = PlayerDataPrefs::GetIntWithin(stored_key::kMoneyInGame, moneyInGame, kCoinRange);
  money = PlayerDataPrefs::GetIntWithin(stored_key::kMoney, money, kCoinRange);
  music = PlayerDataPrefs::GetBool(stored_key::kMusic, music);
  sound = PlayerDataPrefs::GetBool(stored_key::kSound, sound);
  // The default here is the sound value read just above, not the field's own initialiser. With no
  // stored master switch, a player who had sound off starts with musicSound off too, so sound must
  // be read first.
  musicSound = PlayerDataPrefs::GetBool(stored_key::kMusicSound, sound);
  LoadReduceMotion();
  mGameState = StoredGameState(mGameState);
  vediotime = PlayerDataPrefs::GetIntWithin(stored_key::kVideoTime, vediotime, kCountRange);
  relifeVideo = PlayerDataPrefs::GetIntWithin(stored_key::kRelifeVideo, relifeVideo, kCountRange);
  videoRelifeDate = PlayerDataPrefs::GetString(stored_key::kVideoRelifeDate, videoRelifeDate);
  // ReportMoney compares against this bucket, so reading it back keeps buckets reported in an
  // earlier run from being reported again.
  moneyHistory =
      PlayerDataPrefs::GetIntWithin(stored_key::kMoneyHistory, moneyHistory, kMoneyBucketRange);
}

void ControllerDataBase::loadOldData() {
  const std::int32_t oldMoney = PlayerDataPrefs::GetInt(stored_key::kPlayerMoney, 0);
  if (oldMoney > 0) {
    // The old coins are added to the current balance, not put in its place: 1000 coins and 250 old
    // ones make 1250, held within the coin range.
    money = AddSaturated(money, oldMoney, kCoinRange.min, kCoinRange.max);
    PlayerDataPrefs::SetInt(stored_key::kMoney, money);
    // Zeroing the old key makes the move happen once; otherwise every load would add the same
    // coins again.
    PlayerDataPrefs::SetInt(stored_key::kPlayerMoney, 0);
  }
  const std::string oldMap = PlayerDataPrefs::GetString(stored_key::kOldMapData, "");
  const std::string map = PlayerDataPrefs::GetString(stored_key::kMapData, "");
  // A current map wins over an old one, which then stays under its own key. ControllerData reads
  // the map key only after this step, so a moved map is picked up in the same start-up.
  if (map.empty() && !oldMap.empty()) {
    // ReSetData stores an empty map for a new game. If the old key still held its map, the next
    // load would bring that map back.
    PlayerDataPrefs::SetString(stored_key::kOldMapData, "");
    PlayerDataPrefs::SetString(stored_key::kMapData, oldMap);
  }
}
