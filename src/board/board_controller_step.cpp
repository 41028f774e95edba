// The board step and everything that empties cells: items touched in the
// turn, the bottom row, the blasts, the break effects and the cleared board.
#include <algorithm>

#include "board/board_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/stored_ranges.h"

bool BoardController::StepBoard() {
  for (pf::GameObject* effect : lstGameTemp) effect->SetActive(false);
  StaticData::LastTimes = pf::Now();
  ClearItemCube();
  StaticData::Level = AddSaturated(StaticData::Level, 1, 0, kMaxLevel);
  MoveDown();
  const bool dead = DeathLine();
  Create();
  SaveMap();
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnData.HasSubscribers()) hub->OnData.Fire();
  return !dead;
}

// From the bottom up, so every cell copies its upper neighbour before that
// one changes; a video offer nobody took turns into a coin.
void BoardController::MoveDown() {
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    for (std::int32_t y = 0; y + 1 < StaticData::CubeBoxY; ++y) {
      LittleBlock& cell = *Cell(x, y);
      const LittleBlock& above = *Cell(x, y + 1);
      cell.SetMBlockType(above.MBlockType());
      cell.SetLife(above.Life());
      if (cell.MBlockType() == BlockType::AD) cell.SetMBlockType(BlockType::Money);
    }
  }
}

// Items in row 0 are booked here and again when the level step empties the
// row: an extra-ball item there gives two balls, a coin two coins.
bool BoardController::DeathLine() {
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) BookItem(*Cell(x, 0));
  return BlockOnDeathLine();
}

bool BoardController::BlockOnDeathLine() const {
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x)
    if (IsBlockKind(Cell(x, 0)->MBlockType())) return true;
  return false;
}

void BoardController::BookItem(const LittleBlock& cell) const {
  if (cell.MBlockType() == BlockType::littleBallAdd) {
    StaticData::PlayerBalls = AddSaturated(StaticData::PlayerBalls, 1, 1, kMaxBalls);
  } else if (cell.MBlockType() == BlockType::Money && Single<ControllerData>::Instance()) {
    Single<ControllerData>::Get().SetMoney(AddSaturated(Single<ControllerData>::Get().Money(), 1));
  }
}

void BoardController::ClearRow(std::int32_t index) {
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    LittleBlock& cell = *Cell(x, index);
    BookItem(cell);
    cell.SetMBlockType(BlockType::Default);
  }
}

void BoardController::ClearItemCube() {
  if (RandomCube) RandomCube->SetActive(false);
  for (pf::Vec2 point : lstClear)
    Cell(static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y))
        ->SetMBlockType(BlockType::Default);
  lstClear.clear();
}

bool BoardController::IsBoardEmpty() const {
  for (const auto& column : Array2Cube)
    for (const LittleBlock* cell : column)
      if (IsBlockKind(cell->MBlockType())) return false;
  return true;
}

void BoardController::ShowClearUP() {
  if (StaticData::Level == 0 || !IsBoardEmpty()) return;
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnClear.HasSubscribers()) hub->OnClear.Fire();
  if (hub && hub->OnBoardCleared.HasSubscribers()) hub->OnBoardCleared.Fire();
}

void BoardController::ClearPoint(pf::Vec2 v2Position) {
  if (std::find(lstClear.begin(), lstClear.end(), v2Position) == lstClear.end())
    lstClear.push_back(v2Position);
}

// Every touch of a blast counts its whole row (or column) down once; cells
// that are not blocks count down unseen.
void BoardController::DestroyX(pf::Vec2 v2Position, std::int32_t y) {
  ClearPoint(v2Position);
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    LittleBlock& cell = *Cell(x, y);
    if (cell.Life() > 0) cell.SetLife(cell.Life() - 1);
  }
}

void BoardController::DestroyY(pf::Vec2 v2Position, std::int32_t x) {
  ClearPoint(v2Position);
  for (std::int32_t y = 0; y < StaticData::CubeBoxY; ++y) {
    LittleBlock& cell = *Cell(x, y);
    if (cell.Life() > 0) cell.SetLife(cell.Life() - 1);
  }
}

// Objects 0 to size - 3 are used in turn (the first one shown is object 1).
// Hiding it first replays the burst of an effect that is still showing.
void BoardController::PlayDestroyEffect(pf::GameObject* go) {
  if (lstGameTemp.empty()) return;
  const std::int32_t next = effectIndex + 1;
  effectIndex = next < static_cast<std::int32_t>(lstGameTemp.size()) - 2 ? next : 0;
  pf::GameObject* effect = lstGameTemp[effectIndex];
  effect->SetPosition(go->position());
  effect->SetActive(false);
  effect->SetActive(true);
}

void BoardController::ReSet() {
  for (const auto& column : Array2Cube)
    for (LittleBlock* cell : column) cell->SetMBlockType(BlockType::Default);
}
