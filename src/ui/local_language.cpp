/*
 * Converts between languages and their names by scanning one table, so both directions agree.
 */
#include "ui/local_language.h"

#include <array>
#include <utility>

namespace {
// A language missing here gets "" from LTypeName and is unknown to ParseLTypeName.
constexpr std::array<std::pair<LType, std::string_view>, 4> kNames = {{
    {LType::Default, "Default"},
    {LType::english, "english"},
    {LType::chinese, "chinese"},
    {LType::chinesetraditional, "chinesetraditional"},
}};
}  // namespace

std::string_view LTypeName(LType language) {
  for (const auto& [value, name] : kNames)
    if (value == language) return name;
  return {};
}

std::optional<LType> ParseLTypeName(std::string_view name) {
  for (const auto& [value, known] : kNames)
    if (known == name) return value;
  return std::nullopt;
}
