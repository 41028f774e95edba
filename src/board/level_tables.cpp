/*
 * Turns the text of the two level tables into bands that the board controller searches by level.
 * The level table has the visual prefix on its second line, the thresholds on its third and one
 * block kind on each later line; the life table has thresholds above tenths. Both readers take the
 * columns from right to left, and a TableError from a helper ends the read, with its message in
 * error and the earlier results kept.
 */
#include "board/level_tables.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/table_text.h"

namespace {

// Stops the reading of a table; what was read so far stays.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Where(std::size_t line, std::size_t field) {
  return "line " + std::to_string(line + 1) + ", field " + std::to_string(field + 1);
}

std::int32_t IntAt(const TableLines& lines, std::size_t line, std::size_t field) {
  if (line >= lines.size() || field >= lines[line].size())
    throw TableError(Where(line, field) + " is missing");
  std::optional<std::int32_t> value = ParseTableInt(lines[line][field]);
  if (!value)
    throw TableError(Where(line, field) + ": \"" + lines[line][field] + "\" is not an integer");
  return *value;
}

// New bands go to the end, so they keep the right-to-left order of the header.
// BoardController::GetLevel takes the first band at or below the level, which needs thresholds
// rising from left to right: 1, 10, 50 are stored as 50, 10, 1, and level 20 gets 10.
LevelBand& BandFor(LevelTypeTable& bands, std::int32_t level) {
  auto it = std::find_if(bands.begin(), bands.end(),
                         [level](const LevelBand& b) { return b.level == level; });
  if (it != bands.end()) return *it;
  bands.push_back({level, {}});
  return bands.back();
}

// The used columns of the level header (fields 3 and later that are not
// empty) with their thresholds, from the last column to the first.
std::vector<std::pair<std::size_t, std::int32_t>> HeaderColumns(const TableLines& lines) {
  constexpr std::size_t kHeader = 2;
  std::vector<std::pair<std::size_t, std::int32_t>> columns;
  // The test comes before the decrement: a header of six fields visits 5, 4 and 3, one of three
  // fields none.
  for (std::size_t field = lines[kHeader].size(); field-- > 3;) {
    if (lines[kHeader][field].empty()) continue;
    std::int32_t level = IntAt(lines, kHeader, field);
    for (const auto& [_, seen] : columns)
      if (seen == level)
        throw TableError(Where(kHeader, field) + ": level " + std::to_string(level) +
                         " stands twice in the level header");
    columns.emplace_back(field, level);
  }
  return columns;
}

void ReadLevelRow(const TableLines& lines, std::size_t line, const std::string& prefix,
                  const std::vector<std::pair<std::size_t, std::int32_t>>& columns,
                  LevelTableRead& read) {
  const std::vector<std::string>& row = lines[line];
  const auto type = static_cast<BlockType>(IntAt(lines, line, 2));
  for (const CellVisualName& visual : read.visuals)
    if (visual.type == type)
      throw TableError(Where(line, 2) + ": kind " + std::to_string(static_cast<int>(type)) +
                       " has a row already");
  // The rightmost column comes first, so a row that is too short fails before it has added a
  // weight.
  for (const auto& [field, level] : columns) {
    if (field >= row.size())
      throw TableError("line " + std::to_string(line + 1) + " is shorter than the level header");
    BandFor(read.bands, level).weights.emplace_back(type, IntAt(lines, line, field));
  }
  // Field 1 exists here, because IntAt has already read field 2.
  read.visuals.push_back({type, prefix + row[1]});
}

}  // namespace

LevelTableRead ReadLevelTable(std::string_view text) {
  LevelTableRead read;
  const TableLines lines = SplitTableText(text);
  // A text without a kind row gives empty tables and no error.
  if (lines.size() < 4) return read;
  try {
    if (lines[1].size() < 2) throw TableError(Where(1, 1) + " (the visual prefix) is missing");
    const std::string& prefix = lines[1][1];
    const auto columns = HeaderColumns(lines);
    for (std::size_t line = 3; line < lines.size(); ++line)
      ReadLevelRow(lines, line, prefix, columns, read);
  } catch (const TableError& e) {
    read.error = e.what();
  }
  return read;
}

LevelLifeRead ReadLevelLifeTable(std::string_view text) {
  LevelLifeRead read;
  const TableLines lines = SplitTableText(text);
  try {
    for (std::size_t field = lines[0].size(); field-- > 0;) {
      if (lines[0][field].empty()) continue;
      std::int32_t level = IntAt(lines, 0, field);
      for (const LevelLife& seen : read.bands)
        if (seen.level == level)
          throw TableError(Where(0, field) + ": level " + std::to_string(level) +
                           " stands twice in the level-life table");
      // The second value is in tenths: 15 makes GetLevelLife return 1.5.
      read.bands.push_back({level, IntAt(lines, 1, field)});
    }
  } catch (const TableError& e) {
    read.error = e.what();
  }
  return read;
}
