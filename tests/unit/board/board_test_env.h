#pragma once
// A fresh run with the player record and a board controller built from the
// game's cell visuals and tables given by the test, its grid made.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/board_controller.h"
#include "core/static_data.h"
#include "platform/resources.h"
#include "sound/controller_sound.h"
#include "unit/data/record_test_env.h"

namespace board_test {

// Every test sees the game's assets; the previous root comes back after.
class GameAssets {
 public:
  GameAssets() : previous_(pf::AssetRoot()) { pf::SetAssetRoot(BV_ASSETS_DIR); }
  ~GameAssets() { pf::SetAssetRoot(previous_); }
  GameAssets(const GameAssets&) = delete;
  GameAssets& operator=(const GameAssets&) = delete;

 private:
  std::filesystem::path previous_;
};

// The board controller and the sound bank register themselves when they
// wake, which the run-wide reset of the singletons does not see until their
// Instance has been asked for once: a board destroyed by an earlier test
// would leave them answering nothing.
class BoardSinglesReset {
 public:
  BoardSinglesReset() {
    Single<BoardController>::ResetSingleForTests();
    Single<ControllerSound>::ResetSingleForTests();
  }
};

inline std::shared_ptr<TextAsset> Table(std::string text) {
  return std::make_shared<TextAsset>(std::move(text));
}

// A level table over the game's visuals with one band per threshold.
inline std::string LevelTable(const std::string& header, const std::string& rows) {
  return "heading\nprefix,Prefabs/Cube/\nname,visual,kind," + header + "\n" + rows;
}

// One band from level 1 with every kind of the game's visuals; a kind not
// given has weight 0.
inline std::string OneBand(std::initializer_list<std::pair<BlockType, int>> weights) {
  const std::pair<BlockType, const char*> kinds[] = {{BlockType::Default, "none"},
                                                     {BlockType::block, "block"},
                                                     {BlockType::blockLeft, "blockLeft"},
                                                     {BlockType::blockUp, "blockUp"},
                                                     {BlockType::blockRight, "blockRight"},
                                                     {BlockType::blockDown, "blockDown"},
                                                     {BlockType::littleBallAdd, "littleBallAdd"},
                                                     {BlockType::Money, "Money"},
                                                     {BlockType::DX, "DX"},
                                                     {BlockType::DY, "DY"},
                                                     {BlockType::Random, "Random"},
                                                     {BlockType::AD, "AD"}};
  std::string rows;
  for (auto [type, visual] : kinds) {
    int weight = 0;
    for (auto [given, w] : weights)
      if (given == type) weight = w;
    rows += std::string("k,") + visual + "," + std::to_string(static_cast<int>(type)) + "," +
            std::to_string(weight) + "\n";
  }
  return LevelTable("1", rows);
}

// Every new cell is a square block: total 2, so the draw is always 1.
inline const std::string kSquareBlocks = OneBand({{BlockType::block, 2}});
// Every new row holds the extra-ball item only.
inline const std::string kEmptyRows = OneBand({{BlockType::Default, 2}});

inline const std::vector<pf::Color> kSixColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                                   {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

class BoardTest : public game_test::RecordTest {
 protected:
  void BuildBoard(const std::string& level = kSquareBlocks, const std::string& life = "") {
    pf::GameObject* root = scene().CreateObject("Board");
    box = scene().CreateObject("blockBox", root);
    effectTemplate = scene().CreateObject("effect", root);
    effectTemplate->SetActive(false);
    board = root->AddComponent<BoardController>();
    board->mblockBox = box;
    board->DestroyEffect = effectTemplate;
    board->CubeColor = kSixColours;
    board->data = Table(level);
    if (!life.empty()) board->datalevel = Table(life);
    board->LoadData();
    board->LoadCube();
  }

  LittleBlock& At(int x, int y) { return *board->Cell(x, y); }
  void Put(int x, int y, BlockType type, int life) {
    At(x, y).SetMBlockType(type);
    At(x, y).SetLife(life);
  }
  // The column of row y holding the extra-ball item, or -1.
  int BallColumn(int y) {
    for (int x = 0; x < StaticData::CubeBoxX; ++x)
      if (At(x, y).MBlockType() == BlockType::littleBallAdd) return x;
    return -1;
  }

  BoardSinglesReset singles;
  GameAssets assets;
  BoardController* board = nullptr;
  pf::GameObject* box = nullptr;
  pf::GameObject* effectTemplate = nullptr;
};

}  // namespace board_test
