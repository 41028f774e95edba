/*
 * Writes the player record through to the preferences store: a setter changes its field and the
 * stored key together, so no separate save step is needed for these values. Some setters carry on
 * into others: a higher balance can lead to a coin report, the total play time to a time report,
 * and the current game's time to the longest-game record. The continue and guide counts are read
 * from the store again whenever they are asked for. The continue price is worked out from that
 * fresh count on each call.
 */
#include "data/controller_date_base.h"

#include <algorithm>
#include <limits>

#include "data/player_data_prefs.h"
#include "platform/component_registry.h"

PF_REGISTER_COMPONENT(ControllerDateBase)

// Coins stop at the bounds of the coin range instead of wrapping (see stored_ranges.h).
void ControllerDateBase::SetMoney(std::int32_t value) {
  // Clamped before anything else, so the store, the field and the report all see the same balance.
  value = std::clamp(value, kCoinRange.min, kCoinRange.max);
  PlayerDataPrefs::SetInt("money", value);
  money = value;
  // A balance at or below moneyHistroy has nothing new to report and skips the call.
  if (moneyHistroy < value) ReportMoney(value);
}

void ControllerDateBase::SetMoneyHistroy(std::int32_t value) {
  moneyHistroy = value;
  PlayerDataPrefs::SetInt("moneyHistroy", value);
}

void ControllerDateBase::SetMoneyInGame(std::int32_t value) {
  moneyInGame = std::clamp(value, kCoinRange.min, kCoinRange.max);
  PlayerDataPrefs::SetInt("moneyInGame", moneyInGame);
}

void ControllerDateBase::SetGameTimeHistory(std::int32_t value) {
  gameTimeHistory = value;
  PlayerDataPrefs::SetInt("gameTimeHistory", value);
  // ReportTime takes no argument, so the new total has to be in place before this call.
  ReportTime();
}

void ControllerDateBase::SetGameTimeInGame(std::int32_t value) {
  PlayerDataPrefs::SetInt("gameTimeInGame", value);
  gameTimeInGame = value;
  // The record only rises here: when a new game starts counting from a low value, the longest time
  // stays as it was.
  if (gameTimeInGameHistory < value) SetGameTimeInGameHistory(value);
}

void ControllerDateBase::SetGameTimeInGameHistory(std::int32_t value) {
  gameTimeInGameHistory = value;
  PlayerDataPrefs::SetInt("gameTimeInGameHistory", value);
}

void ControllerDateBase::SetRelifeCountHistory(std::int32_t value) {
  relifeCountHistory = value;
  PlayerDataPrefs::SetInt("relifeCountHistory", value);
}

void ControllerDateBase::SetStartCountHistory(std::int32_t value) {
  startCountHistory = value;
  PlayerDataPrefs::SetInt("startCountHistory", value);
}

void ControllerDateBase::SetGetMoneyVedioCount(std::int32_t value) {
  getMoneyVedioCount = value;
  PlayerDataPrefs::SetInt("getMoneyVedioCount", value);
}

void ControllerDateBase::SetLastGetMoneyVedioAd(std::int32_t value) {
  lastGetMoneyVedioAd = value;
  PlayerDataPrefs::SetInt("lastGetMoneyVedioAd", value);
}

void ControllerDateBase::SetLastGuideTime(std::int32_t value) {
  lastGuideTime = value;
  PlayerDataPrefs::SetInt("lastGuideTime", value);
}

void ControllerDateBase::SetRelifeVedio(std::int32_t value) {
  relifeVedio = value;
  PlayerDataPrefs::SetInt("relifeVedio", value);
}

void ControllerDateBase::SetVedioRelifeDate(std::string value) {
  // The text is moved into the field, so the write below must use the field; value no longer holds
  // it reliably.
  vedioRelifeDate = std::move(value);
  PlayerDataPrefs::SetString("vedioRelifeDate", vedioRelifeDate);
}

void ControllerDateBase::SetMGameState(GameState value) {
  mGameState = value;
  // The state is stored as its number, so reordering the GameState enumerators would change the
  // meaning of records already saved.
  PlayerDataPrefs::SetInt("mGameState", static_cast<std::int32_t>(value));
}

void ControllerDateBase::SetMusic(bool value) {
  music = value;
  PlayerDataPrefs::SetBool("music", value);
}

void ControllerDateBase::SetSound(bool value) {
  sound = value;
  PlayerDataPrefs::SetBool("sound", value);
}

void ControllerDateBase::SetLastVedioAdTime(double value) {
  lastVedioAdTime = value;
  PlayerDataPrefs::SetDouble("lastVedioAdTime", value);
}

void ControllerDateBase::SetLastIncentVedio(double value) {
  lastIncentVedio = value;
  PlayerDataPrefs::SetDouble("lastIncentVedio", value);
}

std::int32_t ControllerDateBase::RelifeCount() {
  // The current field is the fallback for a missing key, and the field is refreshed so that code
  // reading it directly afterwards sees the same count.
  relifeCount = PlayerDataPrefs::GetInt("relifeCount", relifeCount);
  return relifeCount;
}

void ControllerDateBase::SetRelifeCount(std::int32_t value) {
  relifeCount = value;
  PlayerDataPrefs::SetInt("relifeCount", value);
}

std::int32_t ControllerDateBase::Guidecount() {
  guidecount = PlayerDataPrefs::GetInt("guidecount", guidecount);
  return guidecount;
}

void ControllerDateBase::SetGuidecount(std::int32_t value) {
  guidecount = value;
  PlayerDataPrefs::SetInt("guidecount", value);
}

std::int32_t ControllerDateBase::RelifeCost() {
  // A negative count can only come from a hand-edited store: price it as none taken.
  const std::int64_t taken = std::max(RelifeCount(), 0);
  // Doubling past the cap ends the doubling; 62 steps bound it for any base price.
  std::int64_t doubled = relifeCost;
  // With a base of 100 and a cap of 800, counts 0 to 3 give 100, 200, 400 and 800. Count 4 doubles
  // once more to 1600, which passes the cap and leaves the price to the stepped rule below.
  for (std::int64_t i = 0; i < taken && i < 62 && doubled <= relifeCostMax; ++i) doubled *= 2;
  if (doubled <= relifeCostMax) return static_cast<std::int32_t>(doubled);
  // With 400 per step, count 4 costs 400 * 3 = 1200 and count 5 costs 1600, so the price keeps
  // rising after the doubling ends. Both factors fit in 32 bits, so the 64-bit product cannot
  // overflow.
  const std::int64_t stepped = std::int64_t{relifeCostAdd} * (taken - 1);
  // The lower bound covers a base price already above the cap with no continue taken, where taken
  // - 1 is negative; the upper bound keeps the cast within range.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(stepped, 0, std::numeric_limits<std::int32_t>::max()));
}
