/*
 * Turns raw table text into rows of string fields, and single fields into integers. The splitter
 * cleans the whole text first, then cuts it at line feeds and each line at commas. It checks no
 * field, so a caller that needs numbers passes the fields to the strict integer parser.
 */
#include "core/table_text.h"

#include <charconv>

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    // Empty pieces are kept so that columns stay in position: "a,,b" gives three fields, and empty
    // text gives one empty field. For the last piece end is npos, and substr cuts the oversized
    // length at the end of the text.
    pieces.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

TableLines SplitTableText(std::string_view text) {
  std::string compact;
  // A carriage return becomes a blank and every blank goes.
  for (char c : Trim(text))
    if (c != '\r' && c != ' ') compact += c;
  TableLines lines;
  for (const std::string& line : SplitAt(compact, '\n')) lines.push_back(SplitAt(line, ','));
  return lines;
}

std::optional<std::int32_t> ParseTableInt(std::string_view field) {
  const bool plus = !field.empty() && field.front() == '+';
  if (plus) field.remove_prefix(1);
  // from_chars accepts a leading minus but no plus, so the plus is removed by hand. Without the
  // second sign check "+-5" would be read as -5.
  if (field.empty() || (plus && (field.front() == '+' || field.front() == '-')))
    return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Both tests are needed: the error covers overflow and text without digits, the end pointer
  // rejects leftovers as in "12x".
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}
