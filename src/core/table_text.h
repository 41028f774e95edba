#pragma once
// How the game's data tables (level, level-life and ball tables) are read:
// the outer white space of the whole text is trimmed, carriage returns and
// then every blank are removed, lines split at line feeds and fields at ",".
// There is no quoting, so no field can hold a blank or a comma.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TableLines = std::vector<std::vector<std::string>>;

TableLines SplitTableText(std::string_view text);

// A whole decimal 32-bit integer with an optional sign; nothing else around
// it (the empty field is not a number).
std::optional<std::int32_t> ParseTableInt(std::string_view field);
