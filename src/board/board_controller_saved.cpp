// Saving the grid into StaticData::mapData and restoring it from there.
#include "board/board_controller.h"
#include "board/saved_board.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/log.h"

void BoardController::SaveMap() {
  std::vector<SavedCell> cells;
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x)
    for (std::int32_t y = 0; y < StaticData::CubeBoxY; ++y)
      cells.push_back({Cell(x, y)->MBlockType(), Cell(x, y)->Life()});
  StaticData::mapData = WriteSavedBoard(cells);
  ControllerData::SaveMapData();
}

// A damaged text is never fatal: what can be read is restored, the rest of
// the board is empty, and one error line tells what was wrong.
void BoardController::LoadCubeData() {
  const std::size_t count = static_cast<std::size_t>(StaticData::CubeBoxX * StaticData::CubeBoxY);
  SavedBoardRead read = ReadSavedBoard(StaticData::mapData, count);
  if (!read.error.empty()) pf::LogError(read.error);
  for (std::int32_t x = 0; x < StaticData::CubeBoxX; ++x) {
    for (std::int32_t y = 0; y < StaticData::CubeBoxY; ++y) {
      const SavedCell& saved = read.cells[x * StaticData::CubeBoxY + y];
      LittleBlock& cell = *Cell(x, y);
      cell.SetMBlockType(saved.type);
      cell.SetLife(saved.life);
    }
  }
}
