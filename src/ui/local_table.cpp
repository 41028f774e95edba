/*
 * Turns the table's text into one map of normalised keys to texts per language. ReadLocalTable
 * cuts the text into lines, ReadLanguages walks the header's columns, and ReadColumn goes through
 * the entry lines again for each language. A failure travels up as a LoadFailure and is logged in
 * ReadLocalTable, while languages already stored in the dictionary remain. Look-ups must pass
 * their key through NormaliseLocalKey, since keys are stored in that form.
 */
#include "ui/local_table.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/log_texts.h"
#include "platform/log.h"

namespace {

constexpr std::string_view kBlanks = " \t\n\r\f\v";
constexpr std::size_t kHeaderLine = 2;
constexpr std::size_t kFirstEntryLine = 4;
constexpr std::size_t kKeyColumn = 1;
constexpr std::size_t kFirstLanguageColumn = 2;

std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Empty parts are kept, so a cell's index stays its column: "a,,b" gives "a", "" and "b". The
// result has at least one part, even for empty input, which is why cells[0] needs no check; the
// parts are views into s and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = s.find(separator); at != std::string_view::npos;
       at = s.find(separator, start)) {
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::string whole(Trim(text));
  std::replace(whole.begin(), whole.end(), '\r', ' ');
  std::vector<std::string> lines;
  // The views point into whole, which ends with this function, so each line is copied.
  for (std::string_view line : Split(whole, '\n')) lines.emplace_back(line);
  return lines;
}

struct LoadFailure {
  std::size_t column;
  std::size_t line;
  std::string what;
};

// Fills texts with the column's text of every entry line.
std::optional<LoadFailure> ReadColumn(const std::vector<std::string>& lines, std::size_t column,
                                      LocalTexts& texts) {
  for (std::size_t line = kFirstEntryLine; line < lines.size(); ++line) {
    if (Trim(lines[line]).empty()) continue;
    std::vector<std::string_view> cells = Split(lines[line], ',');
    if (Trim(cells[0]).empty()) continue;
    if (cells.size() <= kKeyColumn) return LoadFailure{column, line, "the line has no key column"};
    // Skipped before the length check below, so a line without a key may be shorter than the
    // language's column.
    if (cells[kKeyColumn].empty()) continue;
    if (cells.size() <= column)
      return LoadFailure{column, line,
                         "the line has " + std::to_string(cells.size()) +
                             " columns, too few for this language's column"};
    // emplace leaves an existing entry alone, and a repeated key is warned about once per language
    // column that is read.
    if (!texts.emplace(NormaliseLocalKey(cells[kKeyColumn]), std::string(cells[column])).second)
      pf::LogWarning(log_text::kLocalisationKeyRepeatedPrefix + std::string(cells[kKeyColumn]));
  }
  return std::nullopt;
}

// Reads the language columns in order; stops at the first failure.
std::optional<LoadFailure> ReadLanguages(const std::vector<std::string>& lines,
                                         LocalDictionary& dic) {
  std::vector<std::string_view> header = Split(lines[kHeaderLine], ',');
  for (std::size_t column = kFirstLanguageColumn; column < header.size(); ++column) {
    std::string_view name = Trim(header[column]);
    if (name.empty()) continue;
    std::optional<LType> language = ParseLTypeName(name);
    if (!language)
      return LoadFailure{column, kHeaderLine, "\"" + std::string(name) + "\" is not a language"};
    if (dic.contains(*language))
      return LoadFailure{column, kHeaderLine,
                         "the language " + std::string(name) + " has a column already"};
    LocalTexts texts;
    // On failure the half-filled texts are dropped, so dic holds complete columns only.
    if (auto failure = ReadColumn(lines, column, texts)) return failure;
    dic.emplace(*language, std::move(texts));
  }
  return std::nullopt;
}

}  // namespace

std::string NormaliseLocalKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return std::string(Trim(lower));
}

LocalDictionary ReadLocalTable(std::string_view text) {
  LocalDictionary dic;
  std::vector<std::string> lines = LinesOf(text);
  if (lines.size() <= kHeaderLine) return dic;
  if (auto failure = ReadLanguages(lines, dic))
    pf::LogError(log_text::kLocalisationLoadFailedPrefix + std::to_string(failure->column) + "__" +
                 std::to_string(failure->line) + "_" + failure->what);
  return dic;
}
