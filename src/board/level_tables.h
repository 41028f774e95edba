#pragma once
// The two data tables that decide what a new row holds: the level table (the
// weight of every cell kind per level band, and the visual of each kind) and
// the level-life table (a life multiplier in tenths per level band).
//
// Both keep their bands in the order they were read, which is the reverse of
// the column order (columns are read from the last to the first); the kinds
// of one band keep the order of the table's rows. Lookups walk that order.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_enums.h"

// One band of the level table: the kinds with their weights, in row order.
struct LevelBand {
  std::int32_t level = 0;
  std::vector<std::pair<BlockType, std::int32_t>> weights;
};
using LevelTypeTable = std::vector<LevelBand>;

struct LevelLife {
  std::int32_t level = 0;
  std::int32_t tenths = 0;  // 15 means 1.5
};
using LevelLifeTable = std::vector<LevelLife>;

// A row's visual: the kind and the resource that shows it.
struct CellVisualName {
  BlockType type = BlockType::Default;
  std::string resource;  // the table's prefix followed by the row's name
};

// What reading a table gave. Reading stops at the first error; what was read
// before it stays, and error says what was wrong (empty when all was read).
struct LevelTableRead {
  LevelTypeTable bands;
  std::vector<CellVisualName> visuals;
  std::string error;
};
struct LevelLifeRead {
  LevelLifeTable bands;
  std::string error;
};

LevelTableRead ReadLevelTable(std::string_view text);
LevelLifeRead ReadLevelLifeTable(std::string_view text);
