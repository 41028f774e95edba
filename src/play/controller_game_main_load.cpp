// Start-up: rebuild the game in progress behind the start screen and resume
// it in the phase in which the application was left.
#include <string>

#include "core/game_enums.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"

namespace {

void ReportLaunchState(GameState state) {
  if (ControllerSDK* sdk = Single<ControllerSDK>::Instance())
    sdk->EventReport("启动游戏时游戏状态：" + std::string(GameStateName(state)));
}

}  // namespace

void ControllerGameMain::LoadGame() {
  ControllerData* data = ControllerData::Instance;
  GameState saved = data->MGameState();
  ReportLaunchState(saved);
  data->CalcLogin();
  data->SetStartCountHistory(data->StartCountHistory() + 1);

  pf::Vec3 launch{StaticData::StartX(), StaticData::StartY(), 0};
  if (ArrowMark) ArrowMark->SetPosition(launch);
  StartPoint = launch;
}
