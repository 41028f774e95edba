#pragma once
// A fresh run with the player record in the scene, the bridge it asks and
// reports through, and a fake services plug-in recording the analytics events.
#include "data/controller_data.h"
#include "platform/log.h"
#include "services/controller_sdk.h"
#include "unit/core/game_test_env.h"

namespace game_test {

class RecordTest : public GameTest {
 protected:
  RecordTest() {
    record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
    SceneController<ControllerSDK>();
  }
  ~RecordTest() override { ControllerData::PlayerBallsTemp = 0; }

  FakePlugin plugin;
  pf::LogCapture log;
  ControllerData* record = nullptr;
};

}  // namespace game_test
