// The text form of the ball-use record: "key,count;" per entry.
#include <charconv>
#include <optional>

#include "data/controller_data.h"

namespace {

// A whole decimal int32 and nothing else around it.
std::optional<std::int32_t> WholeInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Adds the entry of one "key,count" piece, if it is one.
void AddPiece(std::string_view piece, std::map<std::int32_t, std::int32_t>& dic) {
  const auto comma = piece.find(',');
  if (comma == std::string_view::npos || piece.find(',', comma + 1) != std::string_view::npos)
    return;
  auto key = WholeInt32(piece.substr(0, comma));
  auto count = WholeInt32(piece.substr(comma + 1));
  if (key && count) dic[*key] = *count;
}

}  // namespace

std::string ControllerData::UseRecordToString(const std::map<std::int32_t, std::int32_t>& dic) {
  std::string text;
  for (const auto& [key, count] : dic)
    text += std::to_string(key) + "," + std::to_string(count) + ";";
  return text;
}

std::map<std::int32_t, std::int32_t> ControllerData::StringToDic(std::string_view s) {
  std::map<std::int32_t, std::int32_t> dic;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find(';', start);
    if (end == std::string_view::npos) end = s.size();
    AddPiece(s.substr(start, end - start), dic);
    start = end + 1;
  }
  return dic;
}
