/*
 * Turns the saved achievement text into records and joins record texts again.
 * ReadSavedAchievements cuts the text at ";" and hands each non-empty part to ReadRecord, which
 * cuts it at "#" and returns a record, or nothing when the part goes to the unreadable list. Both
 * outcomes keep the part's original text, so JoinSavedRecords can write it back unchanged.
 */
#include "achievements/achievement_saved_form.h"

#include <optional>

#include "core/table_text.h"

namespace {

constexpr char kRecordSeparator = ';';
constexpr char kFieldSeparator = '#';

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<SavedAchievement> ReadRecord(std::string_view part) {
  const std::vector<std::string_view> fields = Split(part, kFieldSeparator);
  // Fields past the third are ignored but survive in the record's text: "1#0#3/4/2018#x" still
  // gives the date "3/4/2018".
  if (fields.size() < 3) return std::nullopt;
  std::optional<std::int32_t> id = ParseTableInt(fields[0]);
  if (!id) return std::nullopt;
  return SavedAchievement{*id, fields[1] == "1", std::string(fields[2]), std::string(part)};
}

}  // namespace

SavedAchievements ReadSavedAchievements(std::string_view text) {
  SavedAchievements saved;
  if (text.empty()) return saved;
  for (std::string_view part : Split(text, kRecordSeparator)) {
    if (part.empty()) continue;
    if (std::optional<SavedAchievement> record = ReadRecord(part))
      saved.records.push_back(std::move(*record));
    else
      saved.unreadable.emplace_back(part);
  }
  return saved;
}

std::string JoinSavedRecords(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += kRecordSeparator + record;
  return text;
}
