/*
 * Holds the setters that keep coins, play time, counters and switches equal in memory and in the
 * preferences, and works out the price of the next relife. Some setters do more than store: a new
 * coin or time value can also raise a record or trigger a report. Two counters are read back from
 * the store whenever they are asked for, while the other values here are only written.
 */
#include "data/controller_data_base.h"

#include <algorithm>
#include <limits>

#include "core/system_texts.h"
#include "data/player_data_prefs.h"
#include "platform/component_registry.h"

PF_REGISTER_COMPONENT(ControllerDataBase)

// Coins stop at the bounds of the coin range instead of wrapping (see stored_ranges.h).
void ControllerDataBase::SetMoney(std::int32_t value) {
  // Clamping comes first so that the store, the member and the comparison with the history all use
  // the same bounded value.
  value = std::clamp(value, kCoinRange.min, kCoinRange.max);
  PlayerDataPrefs::SetInt(stored_key::kMoney, value);
  money = value;
  // Only a balance above the recorded history is reported; an equal or lower one, as after
  // spending, is not.
  if (moneyHistory < value) ReportMoney(value);
}

void ControllerDataBase::SetMoneyHistory(std::int32_t value) {
  moneyHistory = value;
  PlayerDataPrefs::SetInt(stored_key::kMoneyHistory, value);
}

void ControllerDataBase::SetMoneyInGame(std::int32_t value) {
  // The member takes the clamped value and is then what gets stored, so an out-of-range argument
  // reaches neither place.
  moneyInGame = std::clamp(value, kCoinRange.min, kCoinRange.max);
  PlayerDataPrefs::SetInt(stored_key::kMoneyInGame, moneyInGame);
}

void ControllerDataBase::SetGameTimeHistory(std::int32_t value) {
  gameTimeHistory = value;
  PlayerDataPrefs::SetInt(stored_key::kGameTimeHistory, value);
  // The report runs last, when the member already holds the new total.
  ReportTime();
}

void ControllerDataBase::SetGameTimeInGame(std::int32_t value) {
  PlayerDataPrefs::SetInt(stored_key::kGameTimeInGame, value);
  gameTimeInGame = value;
  // The history is the longest time seen: with 300 recorded, a value of 320 raises it, while going
  // back to 0 for a new game leaves it at 300.
  if (gameTimeInGameHistory < value) SetGameTimeInGameHistory(value);
}

void ControllerDataBase::SetGameTimeInGameHistory(std::int32_t value) {
  gameTimeInGameHistory = value;
  PlayerDataPrefs::SetInt(stored_key::kGameTimeInGameHistory, value);
}

void ControllerDataBase::SetRelifeCountHistory(std::int32_t value) {
  relifeCountHistory = value;
  PlayerDataPrefs::SetInt(stored_key::kRelifeCountHistory, value);
}

void ControllerDataBase::SetStartCountHistory(std::int32_t value) {
  startCountHistory = value;
  PlayerDataPrefs::SetInt(stored_key::kStartCountHistory, value);
}

void ControllerDataBase::SetGetMoneyVideoCount(std::int32_t value) {
  getMoneyVideoCount = value;
  PlayerDataPrefs::SetInt(stored_key::kGetMoneyVideoCount, value);
}

void ControllerDataBase::SetLastGetMoneyVideoAd(std::int32_t value) {
  lastGetMoneyVideoAd = value;
  PlayerDataPrefs::SetInt(stored_key::kLastGetMoneyVideoAd, value);
}

void ControllerDataBase::SetLastGuideTime(std::int32_t value) {
  lastGuideTime = value;
  PlayerDataPrefs::SetInt(stored_key::kLastGuideTime, value);
}

void ControllerDataBase::SetRelifeVideo(std::int32_t value) {
  relifeVideo = value;
  PlayerDataPrefs::SetInt(stored_key::kRelifeVideo, value);
}

void ControllerDataBase::SetVideoRelifeDate(std::string value) {
  videoRelifeDate = std::move(value);
  // Stores the member because value has been moved from.
  PlayerDataPrefs::SetString(stored_key::kVideoRelifeDate, videoRelifeDate);
}

void ControllerDataBase::SetMGameState(GameState value) {
  mGameState = value;
  // The state is saved as its number, so renumbering the GameState values would change the meaning
  // of existing saves.
  PlayerDataPrefs::SetInt(stored_key::kGameState, static_cast<std::int32_t>(value));
}

void ControllerDataBase::SetMusic(bool value) {
  music = value;
  PlayerDataPrefs::SetBool(stored_key::kMusic, value);
}

void ControllerDataBase::SetSound(bool value) {
  sound = value;
  PlayerDataPrefs::SetBool(stored_key::kSound, value);
}

void ControllerDataBase::SetLastVideoAdTime(double value) {
  lastVideoAdTime = value;
  PlayerDataPrefs::SetDouble(stored_key::kLastVideoAdTime, value);
}

void ControllerDataBase::SetLastIncentVideo(double value) {
  lastIncentVideo = value;
  PlayerDataPrefs::SetDouble(stored_key::kLastIncentVideo, value);
}

// The stored count wins over the member, which serves only as the fallback for the read. The
// getter refreshes the member and therefore cannot be const.
std::int32_t ControllerDataBase::RelifeCount() {
  relifeCount = PlayerDataPrefs::GetInt(stored_key::kRelifeCount, relifeCount);
  return relifeCount;
}

void ControllerDataBase::SetRelifeCount(std::int32_t value) {
  relifeCount = value;
  PlayerDataPrefs::SetInt(stored_key::kRelifeCount, value);
}

// Works like RelifeCount: it reads the store first, falls back to the member and updates it.
std::int32_t ControllerDataBase::GuideCount() {
  guideCount = PlayerDataPrefs::GetInt(stored_key::kGuideCount, guideCount);
  return guideCount;
}

void ControllerDataBase::SetGuideCount(std::int32_t value) {
  guideCount = value;
  PlayerDataPrefs::SetInt(stored_key::kGuideCount, value);
}

// The price doubles with each relife taken until it would pass relifeCostMax, then grows by a
// fixed step. With a base of 10, a cap of 50 and a step of 30, counts 0, 1 and 2 cost 10, 20 and
// 40. Count 3 doubles to 80, above the cap, so it costs 30 * 2 = 60, and count 4 costs 90.
std::int32_t ControllerDataBase::RelifeCost() {
  // A negative count can only come from a hand-edited store: price it as none taken.
  const std::int64_t taken = std::max(RelifeCount(), 0);
  // Doubling past the cap ends the doubling; 62 steps bound it for any base price.
  std::int64_t doubled = relifeCost;
  // A base price of 0 stays 0 however often it doubles and never passes the cap, so without the
  // step limit the loop would run once for each relife taken.
  for (std::int64_t i = 0; i < taken && i < 62 && doubled <= relifeCostMax; ++i) doubled *= 2;
  if (doubled <= relifeCostMax) return static_cast<std::int32_t>(doubled);
  // The product is formed in 64 bits because a large stored count could overflow 32 bits; the
  // clamp then brings it back into the range of the return type.
  const std::int64_t stepped = std::int64_t{relifeCostAdd} * (taken - 1);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(stepped, 0, std::numeric_limits<std::int32_t>::max()));
}
