// The saved board text ("mapData"): any text gives one cell per board cell,
// each of a kind the game knows with a life of at least 0, and what is read
// writes back to a text that reads the same.
#include "board/saved_board.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kCells = 7 * 8;
  const SavedBoardRead read = ReadSavedBoard(FuzzText(data, size), kCells);
  FUZZ_CHECK(read.cells.size() == kCells);
  for (const SavedCell& cell : read.cells) {
    FUZZ_CHECK(cell.life >= 0);
    FUZZ_CHECK(static_cast<int>(cell.type) >= 0 &&
               static_cast<int>(cell.type) <= static_cast<int>(BlockType::ADd));
  }
  const SavedBoardRead again = ReadSavedBoard(WriteSavedBoard(read.cells), kCells);
  FUZZ_CHECK(again.error.empty());
  for (std::size_t n = 0; n < kCells; ++n) {
    FUZZ_CHECK(again.cells[n].type == read.cells[n].type);
    FUZZ_CHECK(again.cells[n].life == read.cells[n].life);
  }
  return 0;
}
