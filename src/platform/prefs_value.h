#pragma once
// One stored preference value and the conversions that reading it as another kind allows.
#include <string>
#include <string_view>
#include <variant>

namespace pf::prefs_detail {

using PrefValue = std::variant<int, float, std::string>;

// The text of the kind column: "int", "float" or "string".
const char* KindName(const PrefValue& value);

int ReadAsInt(const PrefValue& value, int fallback);
float ReadAsFloat(const PrefValue& value, float fallback);
std::string ReadAsString(const PrefValue& value, std::string_view fallback);

}  // namespace pf::prefs_detail
