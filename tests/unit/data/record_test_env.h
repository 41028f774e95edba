#pragma once
// A fresh run with the player record in the scene and a fake services
// plug-in recording the analytics events.
#include "data/controller_data.h"
#include "platform/log.h"
#include "unit/core/game_test_env.h"

namespace game_test {

class RecordTest : public GameTest {
 protected:
  RecordTest() { record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>(); }
  ~RecordTest() override { ControllerData::PlayerBallsTemp = 0; }

  FakePlugin plugin;
  pf::LogCapture log;
  ControllerData* record = nullptr;
};

}  // namespace game_test
