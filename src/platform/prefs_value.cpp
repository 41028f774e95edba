#include "platform/prefs_value.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace pf::prefs_detail {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang before 17 does not deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

int TruncateToInt(float f, int fallback) {
  if (std::isnan(f)) return fallback;
  // Compare in double: the int limits are not exact floats.
  const double d = std::trunc(static_cast<double>(f));
  if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(d);
}

}  // namespace

const char* KindName(const PrefValue& value) {
  // In the order of the PrefValue alternatives.
  static constexpr const char* kNames[] = {"int", "float", "string"};
  static_assert(std::size(kNames) == std::variant_size_v<PrefValue>);
  return kNames[value.index()];
}

int ReadAsInt(const PrefValue& value, int fallback) {
  return std::visit(
      Overloaded{[](int i) { return i; }, [&](float f) { return TruncateToInt(f, fallback); },
                 [&](const std::string&) { return fallback; }},
      value);
}

float ReadAsFloat(const PrefValue& value, float fallback) {
  return std::visit(
      Overloaded{[](int i) { return static_cast<float>(i); }, [](float f) { return f; },
                 [&](const std::string&) { return fallback; }},
      value);
}

std::string ReadAsString(const PrefValue& value, std::string_view fallback) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return std::string(fallback);
}

}  // namespace pf::prefs_detail
