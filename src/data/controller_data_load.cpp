// Loading, saving and resetting the record and the shared game state.
#include <algorithm>

#include "core/launch_line.h"
#include "core/launch_settings.h"
#include "core/static_data.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "data/player_data_prefs.h"
#include "platform/log.h"

namespace {

// The volley's make-up in the game's own form: counts of at least one ball,
// no more balls in all than the volley holds (the make-up is stored when the
// volley is topped up to PlayerBalls, which never falls during a game).
std::string WellFormedUseRecord(std::string_view text, std::int32_t balls) {
  std::map<std::int32_t, std::int32_t> kept;
  std::int32_t left = balls;
  for (const auto& [id, count] : ControllerData::StringToDic(text)) {
    const std::int32_t taken = std::min(count, left);
    if (taken < 1) continue;
    kept[id] = taken;
    left -= taken;
  }
  return ControllerData::UseRecordToString(kept);
}

}  // namespace

void ControllerData::LoadData() {
  ControllerDataBase::LoadData();
  LoadDerived();
  ApplyDeveloperSwitches();
}

// The scene's values stand unless the command line names the switch.
void ControllerData::ApplyDeveloperSwitches() {
  const LaunchSettings& launch = CurrentLaunchSettings();
  if (launch.debug) Debug = *launch.debug;
  if (launch.debugLevel) DebugLevel = *launch.debugLevel != 0;
}

void ControllerData::LoadDerived() {
  StaticData::TopLevel =
      PlayerDataPrefs::GetIntWithin(stored_key::kTopLevel, StaticData::TopLevel, kLevelRange);
  StaticData::TotalLevel =
      PlayerDataPrefs::GetIntWithin(stored_key::kTotalLevel, StaticData::TotalLevel, kCountRange);
  // Checked against the ball catalogue once it is read.
  selectBall = PlayerDataPrefs::GetInt(stored_key::kSelectBall, selectBall);
  loginTime = PlayerDataPrefs::GetString(stored_key::kLoginTime, loginTime);
  loginCount = PlayerDataPrefs::GetIntWithin(stored_key::kLoginCount, loginCount, kLoginDaysRange);
  playCount = PlayerDataPrefs::GetIntWithin(stored_key::kPlayCount, playCount, kCountRange);
  clearCount = PlayerDataPrefs::GetIntWithin(stored_key::kClearCount, clearCount, kCountRange);
  shareCount = PlayerDataPrefs::GetIntWithin(stored_key::kShareCount, shareCount, kCountRange);
  packageCount =
      PlayerDataPrefs::GetIntWithin(stored_key::kPackageCount, packageCount, kCountRange);
  playerUseBall = PlayerDataPrefs::GetString(stored_key::kPlayerUseBall, playerUseBall);
  StaticData::Level =
      PlayerDataPrefs::GetIntWithin(stored_key::kLevel, StaticData::Level, kLevelRange);
  StaticData::PlayerBalls = PlayerDataPrefs::GetIntWithin(stored_key::kPlayerBalls,
                                                          StaticData::PlayerBalls, kBallCountRange);
  CheckUseRecord();
  StaticData::mapData = PlayerDataPrefs::GetString(stored_key::kMapData, StaticData::mapData);
  LoadLaunchPoint();
  controlTypeDown = PlayerDataPrefs::GetBool(stored_key::kControlTypeDown, controlTypeDown);
  playerOwnballs = PlayerDataPrefs::GetString(stored_key::kPlayerOwnBalls, playerOwnballs);
}

void ControllerData::CheckUseRecord() {
  const std::string kept = WellFormedUseRecord(playerUseBall, StaticData::PlayerBalls);
  if (kept == playerUseBall) return;
  PlayerDataPrefs::WarnCorrected(stored_key::kPlayerUseBall, "\"" + playerUseBall + "\"",
                                 "not id,count; pieces of 1 ball or more, " +
                                     std::to_string(StaticData::PlayerBalls) +
                                     " balls in all at most",
                                 "\"" + kept + "\"");
  SetPlayerUseBall(kept);
}

// The launch point goes into physics: off the launch line (outside the walls,
// no finite number) a ball is fired from outside the field, and a point of
// huge magnitude breaks the ray casts of the aiming preview. The record is read
// before the ball catalogue, so the line is a size-10 ball's here; a new game
// puts it at the selected kind's.
void ControllerData::LoadLaunchPoint() {
  const LaunchPoint stored{PlayerDataPrefs::GetFloat(stored_key::kStartX, StaticData::sX),
                           PlayerDataPrefs::GetFloat(stored_key::kStartY, StaticData::sY)};
  const float radius = kDefaultBallRadius;
  const LaunchPoint on = OntoLaunchLine(stored, radius);
  const std::string line = "off the launch line " +
                           PlayerDataPrefs::FloatText(kLaunchLineLeft + radius) + ".." +
                           PlayerDataPrefs::FloatText(kLaunchLineRight - radius);
  if (on.x != stored.x) {
    PlayerDataPrefs::WarnCorrected(stored_key::kStartX, PlayerDataPrefs::FloatText(stored.x), line,
                                   PlayerDataPrefs::FloatText(on.x));
    StaticData::SetStartX(on.x);
  }
  if (on.y != stored.y) {
    PlayerDataPrefs::WarnCorrected(stored_key::kStartY, PlayerDataPrefs::FloatText(stored.y),
                                   "not a height between " +
                                       PlayerDataPrefs::FloatText(kGroundTop) + " and " +
                                       PlayerDataPrefs::FloatText(kAboveGroundBottom),
                                   PlayerDataPrefs::FloatText(on.y));
    StaticData::SetStartY(on.y);
  }
  StaticData::sX = on.x;
  StaticData::sY = on.y;
}

void ControllerData::SaveData() {
  PlayerDataPrefs::SetInt(stored_key::kTopLevel, StaticData::TopLevel);
  PlayerDataPrefs::SetInt(stored_key::kTotalLevel, StaticData::TotalLevel);
  // Written for the older layout's readers; nothing of this game reads it.
  if (ControllerData* record = Single<ControllerData>::Instance())
    PlayerDataPrefs::SetInt(stored_key::kSelectBallMirror, record->selectBall);
  PlayerDataPrefs::SetInt(stored_key::kLevel, StaticData::Level);
  PlayerDataPrefs::SetInt(stored_key::kPlayerBalls, StaticData::PlayerBalls);
}

void ControllerData::SaveMapData() {
  PlayerDataPrefs::SetInt(stored_key::kLevel, StaticData::Level);
  PlayerDataPrefs::SetString(stored_key::kMapData, StaticData::mapData);
}

void ControllerData::ReSetData(float ballRadius) {
  // The launch line sits just above the ground at the ball's radius.
  StaticData::SetStartY(kGroundTop + ballRadius);
  StaticData::SetStartX(kLaunchCentreX);
  StaticData::mapData.clear();
  StaticData::Level = StartLevel - 1;
  StaticData::PlayerBalls = StartLevel;
  PlayerDataPrefs::SetInt(stored_key::kPlayerBalls, StartLevel);
  StaticData::PlayerBallsFire = 0;
  StaticData::PlayerBallOnGround = 0;
  SaveMapData();
}
