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
// Spelled out for compilers without deduction for aggregates (clang 14 of the web build).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

int TruncateToInt(double f, int fallback) {
  if (std::isnan(f)) return fallback;
  const double d = std::trunc(f);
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
      Overloaded{[](int i) { return i; }, [&](double f) { return TruncateToInt(f, fallback); },
                 [&](const std::string&) { return fallback; }},
      value);
}

float ReadAsFloat(const PrefValue& value, float fallback) {
  const double d = ReadAsDouble(value, fallback);
  // Narrowing a double beyond the float range is undefined; such a value reads as infinite.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

double ReadAsDouble(const PrefValue& value, double fallback) {
  return std::visit(
      Overloaded{[](int i) { return static_cast<double>(i); }, [](double f) { return f; },
                 [&](const std::string&) { return fallback; }},
      value);
}

std::string ReadAsString(const PrefValue& value, std::string_view fallback) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return std::string(fallback);
}

}  // namespace pf::prefs_detail
