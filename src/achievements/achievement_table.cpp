/*
 * Builds the achievement catalogue for one language from comma-separated text.
 * ReadAchievementTable evens out the line ends, picks the language's columns once and passes each
 * split line to ReadRow, which returns an item or fills in a reason. The catalogue's Add can still
 * refuse the item for its id. The first reason from either step ends the loop and goes into the
 * error with its line number, counted from 0.
 */
#include "achievements/achievement_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/table_text.h"

namespace {

// The columns of the texts that depend on the language.
struct TextColumns {
  std::size_t title, lockdis, unlockdis;
};

TextColumns ColumnsFor(LType language) {
  switch (language) {
    case LType::chinese:
      return {6, 7, 8};
    case LType::chinesetraditional:
      return {9, 10, 11};
    default:
      return {12, 13, 4};
  }
}

constexpr std::size_t kId = 0, kIosId = 2, kScore = 3, kMoney = 5, kTitleCN = 6;

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A decimal number, blanks around it allowed (a row that ended in a carriage
// return ends in a space).
std::optional<std::int32_t> ParseNumber(std::string_view field) {
  const auto first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = field.find_last_not_of(" \t");
  return ParseTableInt(field.substr(first, last - first + 1));
}

// One row as an item, or the reason it cannot be one.
std::optional<AchievementItem> ReadRow(const std::vector<std::string>& columns,
                                       const TextColumns& texts, std::string& error) {
  // The highest index used plus one: 9 columns for simplified Chinese (index 8), 12 for
  // traditional (11), 14 for the default (13). Checking this first keeps the column reads below in
  // range.
  const std::size_t needed = std::max({texts.title, texts.lockdis, texts.unlockdis, kTitleCN}) + 1;
  if (columns.size() < needed) {
    error = "needs " + std::to_string(needed) + " columns, has " + std::to_string(columns.size());
    return std::nullopt;
  }
  std::optional<std::int32_t> id = ParseNumber(columns[kId]);
  std::optional<std::int32_t> money = ParseNumber(columns[kMoney]);
  if (!id || !money) {
    // When both numbers fail, the id is the one reported, since the reward is named only once the
    // id has parsed.
    error = "the " + std::string(id ? "reward" : "id") + " \"" + columns[id ? kMoney : kId] +
            "\" is not a number";
    return std::nullopt;
  }
  AchievementItem item;
  item._id = *id;
  item.money = *money;
  item.iosID = columns[kIosId];
  item.score = columns[kScore];
  item.TitleCN = columns[kTitleCN];
  item.Title = columns[texts.title];
  item.lockdis = columns[texts.lockdis];
  item.unlockdis = columns[texts.unlockdis];
  return item;
}

}  // namespace

AchievementTableRead ReadAchievementTable(std::string_view text, LType language) {
  AchievementTableRead read;
  std::string prepared(text);
  for (char& c : prepared)
    if (c == '\r') c = ' ';
  const std::vector<std::string> lines = Split(prepared, '\n');
  const TextColumns texts = ColumnsFor(language);
  // A text of fewer than three lines gives an empty catalogue and no error. A final line feed
  // leaves an empty last line, which ends the loop.
  for (std::size_t n = 2; n < lines.size() && !lines[n].empty(); ++n) {
    std::string why;
    std::optional<AchievementItem> item = ReadRow(Split(lines[n], ','), texts, why);
    if (item && !read.catalogue.Add(*item)) why = "the id " + std::to_string(item->_id) + " twice";
    // ReadRow sets a reason whenever it returns no item, so this one test covers bad rows and
    // repeated ids alike.
    if (!why.empty()) {
      read.error = "line " + std::to_string(n) + ": " + why;
      break;
    }
  }
  return read;
}
