#pragma once
// A fresh run with the player record, the event hub and the services bridge
// in the scene, and a fake services plug-in recording the analytics events.
#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/log.h"
#include "services/controller_sdk.h"
#include "unit/core/game_test_env.h"

namespace game_test {

class RecordTest : public GameTest {
 protected:
  RecordTest() {
    record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
    AddControllers<ControllerMessage, ControllerSDK>();
  }
  ~RecordTest() override { ControllerData::PlayerBallsTemp = 0; }

  FakePlugin plugin;
  pf::LogCapture log;
  ControllerData* record = nullptr;
};

}  // namespace game_test
