/*
 * Sets up frame rate and screen, then has the data loaded before the game itself.
 */
#include "core/controller_game.h"

#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/time.h"
#include "play/controller_game_main.h"

void ControllerGame::Start() {
  pf::SetTargetFrameRate(kFramesPerSecond);
  pf::SetKeepScreenAwake(true);
  // Without ControllerData neither load is run, and the log says why.
  if (!ControllerData::Instance) {
    pf::LogError("the game scene has no ControllerData; start-up stops here");
    return;
  }
  ControllerData::Instance->LoadData();
  Single<ControllerGameMain>::Instance()->LoadGame();
}

PF_REGISTER_COMPONENT(ControllerGame)
