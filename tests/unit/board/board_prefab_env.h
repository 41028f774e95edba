#pragma once
// The game's board prefab with its real tables, in a world with physics.
#include <memory>

#include "board/board_controller.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/time.h"
#include "unit/board/board_test_env.h"

namespace board_test {

class BoardPrefabTest : public game_test::RecordTest {
 protected:
  BoardPrefabTest() {
    physics = engine().AddSystem(std::make_unique<pf::PhysicsSystem>(
        pf::LoadPhysicsSettings().value_or(pf::PhysicsSettings{})));
    root = scene().Add(pf::BuildPrefab("Game/Board"));
    board = root->GetComponent<BoardController>();
    board->LoadData();
    board->LoadCube();
  }

  LittleBlock& At(int x, int y) { return *board->Cell(x, y); }
  void Put(int x, int y, BlockType type, int life) {
    At(x, y).SetMBlockType(type);
    At(x, y).SetLife(life);
  }
  // Lets the physics take in what changed (a visual shown) before anything moves.
  void Settle() { engine().Step(pf::kFixedDeltaTime); }

  BoardSinglesReset singles;
  GameAssets assets;  // before the board: the prefab reads the game's files
  pf::PhysicsSystem* physics = nullptr;
  pf::GameObject* root = nullptr;
  BoardController* board = nullptr;
};

}  // namespace board_test
