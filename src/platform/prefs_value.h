#pragma once
// One stored preference value and the conversions that reading it as another kind allows.
#include <string>
#include <string_view>
#include <variant>

namespace pf::prefs_detail {

// A float is held at the file's precision (a double), so that a value such as
// epoch seconds survives; GetFloat narrows it.
using PrefValue = std::variant<int, double, std::string>;

// The text of the kind column: "int", "float" or "string".
const char* KindName(const PrefValue& value);

int ReadAsInt(const PrefValue& value, int fallback);
float ReadAsFloat(const PrefValue& value, float fallback);
double ReadAsDouble(const PrefValue& value, double fallback);
std::string ReadAsString(const PrefValue& value, std::string_view fallback);

}  // namespace pf::prefs_detail
