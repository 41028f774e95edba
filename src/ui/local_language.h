#pragma once
// The languages of the game's texts. The enumerator names are also the column
// headers of the localisation table and the names of the picture folders
// under Localization/, so they are spelled as the data spells them.
#include <cstdint>
#include <optional>
#include <string_view>

enum class LType : std::int32_t {
  Default = 0,
  english = 1,
  chinese = 2,
  chinesetraditional = 3,
};

// "english", "chinese", ...; a value outside the enumeration gives "".
std::string_view LTypeName(LType language);
// The language an exact enumerator name stands for (case as written).
std::optional<LType> ParseLTypeName(std::string_view name);
