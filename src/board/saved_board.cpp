/*
 * Turns a board's cells into text and back. Reading splits the text at semicolons and checks each
 * entry by itself, so a bad one costs its own cell and not those after it. Failures are counted,
 * and the first is described in a single error line.
 */
#include "board/saved_board.h"

#include <charconv>

namespace {

// Upper bound for a saved kind; a kind added after ADd is refused until this moves with it.
constexpr std::int32_t kLastKind = static_cast<std::int32_t>(BlockType::ADd);

std::optional<std::int32_t> ParseInt(std::string_view field) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the field: "12x" stops early and is refused, as are "+12" and " 12".
  if (field.empty() || error != std::errc() || end != field.data() + field.size())
    return std::nullopt;
  return value;
}

// Exactly "kind,life": a kind of the game and a life of at least 0, as the
// game writes them.
std::optional<SavedCell> ReadEntry(std::string_view entry) {
  const std::size_t comma = entry.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<std::int32_t> kind = ParseInt(entry.substr(0, comma));
  // Takes all that follows the first comma, so "1,5,9" leaves "5,9" and fails.
  std::optional<std::int32_t> life = ParseInt(entry.substr(comma + 1));
  if (!kind || !life || *kind < 0 || *kind > kLastKind || *life < 0) return std::nullopt;
  return SavedCell{static_cast<BlockType>(*kind), *life};
}

// The entries are views into text, which must outlive them.
std::vector<std::string_view> SplitEntries(std::string_view text) {
  std::vector<std::string_view> entries;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(';', start);
    // For the last entry end is npos, and substr cuts the oversized length to what remains.
    entries.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return entries;
    start = end + 1;
  }
}

}  // namespace

std::string WriteSavedBoard(const std::vector<SavedCell>& cells) {
  std::string text;
  for (const SavedCell& cell : cells) {
    if (!text.empty()) text += ';';
    text += std::to_string(static_cast<std::int32_t>(cell.type)) + "," + std::to_string(cell.life);
  }
  return text;
}

SavedBoardRead ReadSavedBoard(std::string_view text, std::size_t count) {
  SavedBoardRead read;
  read.cells.resize(count);
  // Returns before splitting, which would yield one empty entry and report an unsaved board as
  // damaged.
  if (text.empty()) return read;
  const std::vector<std::string_view> entries = SplitEntries(text);
  std::size_t unreadable = 0;
  std::string first;
  for (std::size_t n = 0; n < count; ++n) {
    std::optional<SavedCell> cell;
    if (n < entries.size()) cell = ReadEntry(entries[n]);
    if (cell) {
      read.cells[n] = *cell;
      continue;
    }
    if (unreadable++ == 0)
      first = n < entries.size()
                  ? "entry " + std::to_string(n) + " \"" + std::string(entries[n]) +
                        "\" is not kind,life"
                  : "the text ends after " + std::to_string(entries.size()) + " entries";
  }
  if (unreadable > 0)
    read.error = "saved board \"mapData\" is damaged: " + std::to_string(unreadable) + " of " +
                 std::to_string(count) + " cells could not be read and are left empty (" + first +
                 ")";
  return read;
}
