#pragma once
// A fresh run with the play field of the game scene: the player record, the
// event hub, the services bridge and the video offers, the board
// (Game/Board), the ball controller with its templates, the volley's
// objects (Game/BallBox, Game/Volley) under GameMain/main, the turn
// controller, real physics (assets/physics.json) and the input system. Frames
// advance the fake wall clock with them, so the stall breaker runs.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "balls/little_ball.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "play/controller_ad.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "unit/core/game_test_env.h"

namespace game_test {

// Where every object of the volley must be, as the game scene lays it out.
inline const char* kVolleySceneJson = R"({"objects": [
  {"name": "Main Camera", "position": [4, 4.6, -10],
   "components": [{"type": "Camera", "orthographicSize": 7.6}]},
  {"name": "ControllerData", "components": [{"type": "ControllerData"}]},
  {"name": "ControllerMessage", "components": [{"type": "ControllerMessage"}]},
  {"name": "ControllerSDK", "components": [{"type": "ControllerSDK"}]},
  {"name": "ControllerAD", "components": [{"type": "ControllerAD"}]},
  {"prefab": "Game/Board"},
  {"name": "GameMain", "children": [
    {"name": "main", "children": [
      {"prefab": "Game/BallBox"},
      {"prefab": "Game/Volley"}
    ]}
  ]},
  {"name": "LittleBallLoads",
   "components": [{"type": "VolleyController", "data": "Data/balls",
                   "baseball": "LittleBallLoads/baseball", "BallAdd": "LittleBallLoads/BallAdd",
                   "CurrentBall": "GameMain/main/Volley/ArrowMark/CurrentBall"}],
   "children": [{"prefab": "Prefabs/baseball"}, {"prefab": "Prefabs/BallAdd"}]},
  {"name": "ControllerGameMain",
   "components": [{"type": "ControllerGameMain",
                   "ArrowMark": "GameMain/main/Volley/ArrowMark",
                   "ballcount": "GameMain/main/Volley/ArrowMark/ballcount",
                   "ArrowPoint": "GameMain/main/Volley/ArrowMark/ArrowPoint",
                   "BallAdd": "LittleBallLoads/BallAdd",
                   "cameraMain": "Main Camera",
                   "Arrow": "GameMain/main/Volley/ArrowMark/Arrow"}]}
]})";

class VolleySceneTest : public GameTest {
 protected:
  VolleySceneTest() {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    input = engine().AddSystem(std::make_unique<pf::InputSystem>());
    physics = engine().AddSystem(std::make_unique<pf::PhysicsSystem>(
        pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{})));
  }
  ~VolleySceneTest() override { ControllerData::PlayerBallsTemp = 0; }

  // Builds the scene with a bare sound bank and view manager, which the turn
  // reaches as the game scene always has them, and runs the start-up steps
  // that concern the play field, in the game's order; call after setting any
  // stored values.
  void BuildScene() {
    BuildPlayField();
    AddControllers<ControllerSound, ControllerView>();
  }
  // As BuildScene, for a test that then adds the game's own sound bank or UI root.
  void BuildPlayField() {
    ASSERT_TRUE(pf::LoadSceneFromJson(nlohmann::json::parse(kVolleySceneJson), "volley", scene()));
    record = Single<ControllerData>::Instance();
    ASSERT_NE(record, nullptr);
    record->LoadData();
    board = Single<BoardController>::Instance();
    board->LoadData();
    volley = Single<VolleyController>::Instance();
    ASSERT_NE(volley, nullptr);
    volley->LoadData();
    turn = Single<ControllerGameMain>::Instance();
    board->LoadCube();
    hub = ControllerMessage::Instance();
  }

  // A new game at level 1 with the launch point where the game puts it.
  void StartNewGame() {
    turn->ReGame();
    Frames(1);
  }

  // Fires the volley straight along aim as a release would.
  void Fire(pf::Vec2 aim) {
    turn->forward = aim;
    turn->Shot();
  }

  pf::GameObject& Ball(std::size_t i) { return volley->lstFireBall.at(i)->gameObject(); }

  pf::InputSystem* input = nullptr;
  pf::PhysicsSystem* physics = nullptr;
  ControllerData* record = nullptr;
  BoardController* board = nullptr;
  VolleyController* volley = nullptr;
  ControllerGameMain* turn = nullptr;
  ControllerMessage* hub = nullptr;
  pf::LogCapture log;
  FakePlugin plugin;
};

}  // namespace game_test
