/*
 * Builds the board's cells by copying a single template cell. LoadData creates the effect pool and
 * the template mCube, hangs the visuals named by the level table on it, and then calls StartGame,
 * which copies it for the RandomCube. LoadCube needs that template too and fills Array2Cube with
 * one copy for each grid position.
 */
#include "board/board_controller.h"

#include <string>

#include "core/log_texts.h"
#include "core/static_data.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/scene.h"

PF_REGISTER_COMPONENT(BoardController)

namespace {

constexpr int kEffectPoolSize = 20;
const pf::Vec3 kParkedEffect{100, 100, 0};

void LogTableError(const std::string& error) {
  if (!error.empty()) pf::LogError(log_text::kTableLoadFailedPrefix + error);
}

}  // namespace

// Every slot starts as a null pointer until LoadCube fills it; the first index is x, the second y.
BoardController::BoardController()
    : Array2Cube(StaticData::CubeBoxX, std::vector<LittleBlock*>(StaticData::CubeBoxY)) {}

void BoardController::LoadData() {
  CreateEffectPool();
  pf::GameObject* block = gameObject().AddChild(std::make_unique<pf::GameObject>("block"));
  mCube = block->AddComponent<LittleBlock>();
  if (datalevel) {
    LevelLifeRead read = ReadLevelLifeTable(datalevel->text());
    // The bands that were read are kept even when the table reports an error, which is just
    // logged.
    dicLevelLife = std::move(read.bands);
    LogTableError(read.error);
  }
  if (data) {
    LevelTableRead read = ReadLevelTable(data->text());
    dicType = std::move(read.bands);
    for (const CellVisualName& visual : read.visuals) AddVisual(visual);
    LogTableError(read.error);
  }
  // Has to come last: a copy carries only the visuals its template holds at that moment.
  StartGame();
}

void BoardController::CreateEffectPool() {
  if (!DestroyEffect) return;
  for (int i = 0; i < kEffectPoolSize; ++i) {
    pf::GameObject* effect = pf::ActiveScene().Instantiate(*DestroyEffect, &gameObject());
    effect->SetPosition(kParkedEffect);
    effect->SetRotation(0);
    lstGameTemp.push_back(effect);
  }
}

// A missing visual is no error: the kind then shows nothing. A damaged one
// stops the start-up like any other file of the scene that cannot be built.
void BoardController::AddVisual(const CellVisualName& visual) {
  if (!pf::ResolveResource(visual.resource, {".json"})) return;
  std::unique_ptr<pf::GameObject> go = pf::BuildPrefab(visual.resource);
  if (!go) {
    pf::LogError("start-up check: the cell visual " + visual.resource + " cannot be built");
    // The return after Quit matters, because go is null and is dereferenced below.
    pf::Engine::Current().Quit(pf::kSceneBuildFailedExitCode);
    return;
  }
  // Hidden before it is attached, so that it does not show on the template or come up active in
  // the copies.
  go->SetActive(false);
  pf::GameObject* added = mCube->gameObject().AddChild(std::move(go));
  mCube->AddBlock(static_cast<std::int32_t>(visual.type), added);
}

LittleBlock* BoardController::CopyTemplate(std::string name) {
  // Without an mblockBox the cells hang directly on the controller's own object.
  pf::GameObject* box = mblockBox ? mblockBox : &gameObject();
  pf::GameObject* copy = pf::ActiveScene().Instantiate(mCube->gameObject());
  copy->SetName(std::move(name));
  copy->SetPosition(mCube->gameObject().position());
  copy->SetParent(box, true);
  LittleBlock* cell = copy->GetComponent<LittleBlock>();
  // Runs before the callers set type, position or life, so those settings are applied on top of
  // whatever it prepares.
  cell->LBlock();
  return cell;
}

void BoardController::StartGame() {
  // This cell is kept apart from the grid: it is reached through RandomCube, not Array2Cube, and
  // stays hidden for now.
  LittleBlock* bouncer = CopyTemplate("RandomCube:");
  bouncer->SetMBlockType(BlockType::Random);
  RandomCube = &bouncer->gameObject();
  RandomCube->SetActive(false);
}

// Meant to run once: a second run would create another full set of cells and point Array2Cube at
// those, leaving the first set in the scene.
void BoardController::LoadCube() {
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    for (std::int32_t y = 0; y < StaticData::CubeBoxY; ++y) {
      // Numbers the cells column by column. If CubeBoxY were 9, x 2 and y 3 would give 2 * 9 + 3 =
      // 21 and the name "cube:21[2,3]".
      const std::int32_t n = x * StaticData::CubeBoxY + y;
      LittleBlock* cell = CopyTemplate("cube:" + std::to_string(n) + "[" + std::to_string(x) + "," +
                                       std::to_string(y) + "]");
      cell->SetX(x);
      cell->SetY(y);
      cell->SetMBlockType(BlockType::Default);
      cell->SetLife(0);
      Array2Cube[x][y] = cell;
    }
  }
  // The box moves after the cells have been parented to it, so the move carries them along.
  if (mblockBox) mblockBox->SetPosition({1, 1, 0});
}
