#pragma once
// The text form of a saved board: one "kind,life" entry per cell, column by
// column from the bottom row up (entry n is cell (n / rows, n % rows)),
// joined by ";". The empty text means no board is saved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_enums.h"

struct SavedCell {
  BlockType type = BlockType::Default;
  std::int32_t life = 0;
};

std::string WriteSavedBoard(const std::vector<SavedCell>& cells);

// What reading a saved board gave: one cell per board cell (count of them),
// the cells of unreadable or missing entries empty with life 0, and a line
// that says what was wrong (empty when every entry could be read). Entries
// after the last cell are ignored.
struct SavedBoardRead {
  std::vector<SavedCell> cells;
  std::string error;
};
SavedBoardRead ReadSavedBoard(std::string_view text, std::size_t count);
