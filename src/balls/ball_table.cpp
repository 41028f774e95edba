/*
 * Parses the ball table and the strict form of the owned list. ReadBallTable splits the text,
 * takes the picture path from the third line and passes each later line to ReadRow, then adds the
 * checks that need the whole table: unique ids and row indexes. Errors travel back as text in the
 * result, and an empty error means the whole input was read.
 */
#include "balls/ball_table.h"

#include <optional>
#include <set>

#include "core/table_text.h"

namespace {

constexpr std::size_t kFieldCount = 11;
constexpr std::size_t kFirstRowLine = 3;

// One data row, or the reason it cannot be read.
std::optional<BallRow> ReadRow(const std::vector<std::string>& fields, const std::string& picPath,
                               std::string& error) {
  if (fields.size() < kFieldCount) {
    error = "has " + std::to_string(fields.size()) + " fields, " + std::to_string(kFieldCount) +
            " are needed";
    return std::nullopt;
  }
  // Parses one field and, on failure, leaves the reason in error; the caller must still return,
  // since the lambda only reports.
  auto number = [&](std::size_t field, const char* what) -> std::optional<std::int32_t> {
    std::optional<std::int32_t> value = ParseTableInt(fields[field]);
    if (!value) error = std::string(what) + " \"" + fields[field] + "\" is not a whole number";
    return value;
  };
  BallRow row;
  auto id = number(1, "the id");
  if (!id) return std::nullopt;
  auto cost = number(6, "the price");
  if (!cost) return std::nullopt;
  auto skill = number(7, "the skill");
  if (!skill) return std::nullopt;
  auto stars = number(8, "the stars");
  if (!stars) return std::nullopt;
  auto sale = number(9, "the sale badge");
  if (!sale) return std::nullopt;
  // The radius is worked out from the size, so it must be a number too.
  if (!number(10, "the size")) return std::nullopt;
  row.id = *id;
  row.picture = picPath + "Balls_" + fields[0];
  row.name = fields[3];
  row.info = fields[5];
  row.cost = *cost;
  row.skill = *skill;
  row.stars = *stars;
  row.sale = *sale;
  row.size = fields[10];
  return row;
}

}  // namespace

BallTableRead ReadBallTable(std::string_view text) {
  BallTableRead read;
  TableLines lines = SplitTableText(text);
  if (lines.size() < kFirstRowLine) {
    read.error = " the table has no picture path line";
    return read;
  }
  read.picPath = lines[2][0];
  std::set<std::int32_t> ids;
  for (std::size_t line = kFirstRowLine; line < lines.size(); ++line) {
    std::string why;
    std::optional<BallRow> row = ReadRow(lines[line], read.picPath, why);
    // An empty row has already filled why through ReadRow, so past the next check row is certain
    // to hold a value.
    if (row && !ids.insert(row->id).second) why = "repeats the id " + std::to_string(row->id);
    if (!why.empty()) {
      read.error = " line " + std::to_string(line + 1) + " " + why;
      return read;
    }
    // The index is taken before the push, so it equals the row's own position in rows.
    row->index = static_cast<std::int32_t>(read.rows.size());
    read.rows.push_back(std::move(*row));
  }
  return read;
}

// Unlike PlayableOwnedList, this keeps repeated ids and stops at the first field that is no
// number.
OwnedListRead ReadOwnedList(std::string_view text) {
  OwnedListRead read;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(',', start);
    // For the last field end is npos; the oversized length is cut by substr to what remains.
    std::string_view field = text.substr(start, end - start);
    std::optional<std::int32_t> id = ParseTableInt(field);
    if (!id) {
      read.error = " the owned ball \"" + std::string(field) + "\" is not a whole number";
      return read;
    }
    read.ids.push_back(*id);
    if (end == std::string_view::npos) return read;
    start = end + 1;
  }
}
