// Loading, saving and resetting the record and the shared game state.
#include <algorithm>

#include "core/launch_line.h"
#include "core/launch_settings.h"
#include "core/static_data.h"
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
      PlayerDataPrefs::GetIntWithin("TopLevel", StaticData::TopLevel, kLevelRange);
  StaticData::TotalLevel =
      PlayerDataPrefs::GetIntWithin("TotalLevel", StaticData::TotalLevel, kCountRange);
  // Checked against the ball catalogue once it is read.
  selectBall = PlayerDataPrefs::GetInt("selectBall", selectBall);
  loginTime = PlayerDataPrefs::GetString("loninTime", loginTime);
  loginCount = PlayerDataPrefs::GetIntWithin("loginCount", loginCount, kLoginDaysRange);
  playCount = PlayerDataPrefs::GetIntWithin("playCount", playCount, kCountRange);
  clearCount = PlayerDataPrefs::GetIntWithin("clearCount", clearCount, kCountRange);
  shareCount = PlayerDataPrefs::GetIntWithin("shareCount", shareCount, kCountRange);
  packageCount = PlayerDataPrefs::GetIntWithin("packageCount", packageCount, kCountRange);
  playerUseBall = PlayerDataPrefs::GetString("playerUseBall", playerUseBall);
  StaticData::Level = PlayerDataPrefs::GetIntWithin("Level", StaticData::Level, kLevelRange);
  StaticData::PlayerBalls =
      PlayerDataPrefs::GetIntWithin("PlayerBalls", StaticData::PlayerBalls, kBallCountRange);
  CheckUseRecord();
  StaticData::mapData = PlayerDataPrefs::GetString("mapData", StaticData::mapData);
  LoadLaunchPoint();
  controlTypeDown = PlayerDataPrefs::GetBool("controlTypeDown", controlTypeDown);
  playerOwnballs = PlayerDataPrefs::GetString("playerOwnballs", playerOwnballs);
}

void ControllerData::CheckUseRecord() {
  const std::string kept = WellFormedUseRecord(playerUseBall, StaticData::PlayerBalls);
  if (kept == playerUseBall) return;
  PlayerDataPrefs::WarnCorrected("playerUseBall", "\"" + playerUseBall + "\"",
                                 "not id,count; pieces of 1 ball or more, " +
                                     std::to_string(StaticData::PlayerBalls) +
                                     " balls in all at most",
                                 "\"" + kept + "\"");
  SetPlayerUseBall(kept);
}

// The launch point goes into physics: off the launch line (outside the walls,
// no finite number) a ball is fired from outside the field, and a point of
// huge magnitude breaks the ray casts of the aiming preview.
void ControllerData::LoadLaunchPoint() {
  const LaunchPoint stored{PlayerDataPrefs::GetFloat("startX", StaticData::sX),
                           PlayerDataPrefs::GetFloat("startY", StaticData::sY)};
  const float radius = SelectBallRadius();
  const LaunchPoint on = OntoLaunchLine(stored, radius);
  const std::string line = "off the launch line " +
                           PlayerDataPrefs::FloatText(kLaunchLineLeft + radius) + ".." +
                           PlayerDataPrefs::FloatText(kLaunchLineRight - radius);
  if (on.x != stored.x) {
    PlayerDataPrefs::WarnCorrected("startX", PlayerDataPrefs::FloatText(stored.x), line,
                                   PlayerDataPrefs::FloatText(on.x));
    StaticData::SetStartX(on.x);
  }
  if (on.y != stored.y) {
    PlayerDataPrefs::WarnCorrected("startY", PlayerDataPrefs::FloatText(stored.y),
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
  PlayerDataPrefs::SetInt("TopLevel", StaticData::TopLevel);
  PlayerDataPrefs::SetInt("TotalLevel", StaticData::TotalLevel);
  // Written for the older layout's readers; nothing of this game reads it.
  if (Instance) PlayerDataPrefs::SetInt("SelectBall", Instance->selectBall);
  PlayerDataPrefs::SetInt("Level", StaticData::Level);
  PlayerDataPrefs::SetInt("PlayerBalls", StaticData::PlayerBalls);
}

void ControllerData::SaveMaData() {
  PlayerDataPrefs::SetInt("Level", StaticData::Level);
  PlayerDataPrefs::SetString("mapData", StaticData::mapData);
}

void ControllerData::ReSetData() {
  // The launch line sits just above the ground at the selected ball's radius.
  StaticData::SetStartY(kGroundTop + SelectBallRadius());
  StaticData::SetStartX(kLaunchCentreX);
  StaticData::mapData.clear();
  StaticData::Level = StartLevel - 1;
  StaticData::PlayerBalls = StartLevel;
  PlayerDataPrefs::SetInt("PlayerBalls", StartLevel);
  StaticData::PlayerBallsFire = 0;
  StaticData::PlayerBallOnGround = 0;
  SaveMaData();
}
