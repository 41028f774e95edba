// Loading, saving and resetting the record and the shared game state.
#include <cmath>

#include "core/launch_settings.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/player_data_prefs.h"
#include "platform/log.h"

namespace {
// The launch point goes into physics: a value that is not a finite number
// (only a hand-edited store holds one) keeps the default instead.
float FiniteOr(float value, float fallback, const char* key) {
  if (std::isfinite(value)) return value;
  pf::LogWarning(std::string("stored ") + key + " is not a finite number; using the default");
  return fallback;
}
}  // namespace

void ControllerData::LoadData() {
  ControllerDateBase::LoadData();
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
  StaticData::TopLevel = PlayerDataPrefs::GetInt("TopLevel", StaticData::TopLevel);
  StaticData::TotalLevel = PlayerDataPrefs::GetInt("TotalLevel", StaticData::TotalLevel);
  selectBall = PlayerDataPrefs::GetInt("selectBall", selectBall);
  loninTime = PlayerDataPrefs::GetString("loninTime", loninTime);
  loginCount = PlayerDataPrefs::GetInt("loginCount", loginCount);
  playCount = PlayerDataPrefs::GetInt("playCount", playCount);
  clearCount = PlayerDataPrefs::GetInt("clearCount", clearCount);
  shareCount = PlayerDataPrefs::GetInt("shareCount", shareCount);
  packageCount = PlayerDataPrefs::GetInt("packageCount", packageCount);
  playerUseBall = PlayerDataPrefs::GetString("playerUseBall", playerUseBall);
  StaticData::Level = PlayerDataPrefs::GetInt("Level", StaticData::Level);
  StaticData::PlayerBalls = PlayerDataPrefs::GetInt("PlayerBalls", StaticData::PlayerBalls);
  StaticData::mapData = PlayerDataPrefs::GetString("mapData", StaticData::mapData);
  LoadLaunchPoint();
  controlTypeDown = PlayerDataPrefs::GetBool("controlTypeDown", controlTypeDown);
  playerOwnballs = PlayerDataPrefs::GetString("playerOwnballs", playerOwnballs);
}

void ControllerData::LoadLaunchPoint() {
  StaticData::sX =
      FiniteOr(PlayerDataPrefs::GetFloat("startX", StaticData::sX), StaticData::sX, "startX");
  StaticData::sY =
      FiniteOr(PlayerDataPrefs::GetFloat("startY", StaticData::sY), StaticData::sY, "startY");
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
  StaticData::SetStartY(SelectBallRadius() + 0.51f);
  StaticData::SetStartX(4.0f);
  StaticData::mapData.clear();
  StaticData::Level = StartLevel - 1;
  StaticData::PlayerBalls = StartLevel;
  PlayerDataPrefs::SetInt("PlayerBalls", StartLevel);
  StaticData::PlayerBallsFire = 0;
  StaticData::PlayerBallOnGround = 0;
  SaveMaData();
}
