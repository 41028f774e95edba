#pragma once
// The board controller: the level tables and the creation of every new row,
// the 7 x 8 grid of cells with its movement, clearing and blasts, the pool of
// break effects, the board-cleared event, the stall breaker and the saved
// board. One per scene: Single<BoardController>::Instance().
//
// Grid: cell (x, y), x 0 (left) to 6, y 0 (bottom) to 7 (top); new rows enter
// at row 7; a block in row 0 after the board moved down ends the game. The
// block box sits at the world origin until LoadCube moves it to (1, 1), so
// cell (x, y) lies at (1 + x, 1 + y).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/level_tables.h"
#include "board/little_block.h"
#include "core/game_enums.h"
#include "core/single.h"
#include "core/text_asset.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"

class BoardController : public pf::ComponentOf<BoardController, Single<BoardController>> {
 public:
  // --- set in the scene ---
  std::shared_ptr<TextAsset> data;          // the level table
  std::shared_ptr<TextAsset> datalevel;     // the level-life table
  pf::GameObject* DestroyEffect = nullptr;  // template of the break effect
  pf::GameObject* mblockBox = nullptr;      // parent of every cell and the random bouncer
  std::vector<pf::Color> CubeColor;         // block palette; at least two colours
  std::int32_t ColorLevel = 10;             // life points per palette step

  template <class F>
  static void Fields(F& f) {
    f.Field("data", &BoardController::data);
    f.Field("datalevel", &BoardController::datalevel);
    f.Field("DestoryEffecct", &BoardController::DestroyEffect);
    f.Field("mblockBox", &BoardController::mblockBox);
    f.Field("CubeColor", &BoardController::CubeColor);
    f.Field("ColorLevel", &BoardController::ColorLevel);
  }

  // --- state ---
  LevelTypeTable dicType;
  LevelLifeTable dicLevelLife;
  std::int32_t adLevel = 0;                  // level of the last video-offer item; this run only
  std::vector<pf::GameObject*> lstGameTemp;  // the pool of 20 break effects
  LittleBlock* mCube = nullptr;              // the cell template
  std::vector<std::vector<LittleBlock*>> Array2Cube;  // [x][y], CubeBoxX x CubeBoxY
  pf::GameObject* RandomCube = nullptr;
  std::vector<pf::Vec2> lstClear;  // items touched this turn, emptied at the next board step
  std::int32_t effectIndex = 0;
  bool b_StartRandomCube = false;

  BoardController();

  // --- level tables and row creation ---
  // Once at start-up: the effect pool, the cell template, both tables, and
  // the random bouncer (StartGame), whatever the tables held.
  void LoadData();
  // The threshold of the current level's band; 0 without bands.
  std::int32_t GetLevel() const;
  std::int32_t GetLeveldicCount(std::int32_t level) const;
  BlockType CubeRandom(std::int32_t level, std::int32_t diccount) const;
  float GetLevelLife() const;
  // Fills row 7 for the current Level.
  void Create();
  // Whether this cell of a new row becomes the video-offer item (once per row).
  bool PlaceVideoOffer();

  // --- the grid ---
  void LoadCube();   // builds the 56 cells; once
  void StartGame();  // makes the random bouncer
  // The board step: true while no block stands on the death line.
  bool StepBoard();
  void MoveDown();
  bool DeathLine();
  void ClearItemCube();
  // Empties row index, booking its extra-ball and coin items.
  void ClearRow(std::int32_t index);
  bool IsBoardEmpty() const;
  void ShowClearUP();
  void ClearPoint(pf::Vec2 v2Position);
  void DestroyX(pf::Vec2 v2Position, std::int32_t y);
  void DestroyY(pf::Vec2 v2Position, std::int32_t x);
  void PlayDestroyEffect(pf::GameObject* go);
  void ReSet();

  // --- the stall breaker ---
  void StartRandomCube();
  void StopRandomCube();
  pf::Routine CreateRandomCube();

  // --- colour by life ---
  pf::Color ColorForLife(std::int32_t life) const;
  std::int32_t GetColorLevel(std::int32_t level) const;

  // --- the saved board (StaticData::mapData) ---
  void SaveMap();
  void LoadCubeData();

  LittleBlock* Cell(std::int32_t x, std::int32_t y) const { return Array2Cube[x][y]; }

 private:
  void CreateEffectPool();
  void AddVisual(const CellVisualName& visual);
  LittleBlock* CopyTemplate(std::string name);
  void SetNewCellLife(LittleBlock& cell, std::int32_t startLevel, std::int32_t& boosted) const;
  void BookItem(const LittleBlock& cell) const;

  bool noBandLogged_ = false;  // a level table without bands is reported once
};
