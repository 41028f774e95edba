/*
 * Keeps component types by name and turns JSON values into floats, colours and vectors for their
 * fields. Registration fills one shared map, and copied components have their references remapped
 * through the bindings found there. The parsers check shape and range first and report through the
 * context's Fail, which throws, so nothing after a failed check runs.
 */
#include "platform/component_registry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pf {

const FieldBinding* ComponentType::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// Built on first call, so registrars running during static initialisation can use it whatever
// order their source files are initialised in.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentType type) {
  // Registration runs before main; a clash is a programming error, found at once.
  if (types_.count(type.name)) {
    std::fprintf(stderr, "component type %s registered twice\n", type.name.c_str());
    std::abort();
  }
  // The key is a separate copy because the type moved into the map takes its own name along.
  std::string name = type.name;
  types_.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

// A component of an unregistered type keeps its pointers as copied. Bindings that are not
// references have an empty remap, and calling an empty std::function would throw.
void ComponentRegistry::RemapReferences(Component& c, const CloneMap& map) const {
  const ComponentType* type = Find(c.TypeName());
  if (!type) return;
  for (auto& f : type->fields)
    if (f.remap) f.remap(c, map);
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> out;
  for (auto& [name, type] : types_) out.push_back(name);
  return out;
}

namespace fields {
namespace {

// Reads two hex digits: "80" is 128, giving about 0.502. The caller has already checked the
// digits, as stoi would stop quietly at a bad second one.
float Channel(const std::string& hex, std::size_t at) {
  return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
}

std::vector<float> Numbers(const nlohmann::json& j, std::size_t minCount, std::size_t maxCount,
                           const FieldContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    ctx.Fail("expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
             " numbers");
  std::vector<float> out;
  for (auto& v : j) out.push_back(ParseFloat(v, ctx));
  return out;
}

}  // namespace

float ParseFloat(const nlohmann::json& j, const FieldContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  // Compared in double: narrowing a double beyond the float range is undefined.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    ctx.Fail("the number " + j.dump() + " is beyond the range of a float");
  return static_cast<float>(d);
}

Color ParseColor(const nlohmann::json& j, const FieldContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The search starts after the '#', but the sizes below count it: 7 is six digits, 9 is eight.
    bool hexDigits =
        s.size() > 1 && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (s.empty() || s[0] != '#' || !hexDigits || (s.size() != 7 && s.size() != 9))
      ctx.Fail("a colour text is #rrggbb or #rrggbbaa, not \"" + s + "\"");
    return {Channel(s, 1), Channel(s, 3), Channel(s, 5), s.size() == 9 ? Channel(s, 7) : 1.0f};
  }
  auto n = Numbers(j, 3, 4, ctx);
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

Vec2 ParseVec2(const nlohmann::json& j, const FieldContext& ctx) {
  auto n = Numbers(j, 2, 2, ctx);
  return {n[0], n[1]};
}

Vec3 ParseVec3(const nlohmann::json& j, const FieldContext& ctx) {
  // The third entry is read only when present: [3, 4] becomes (3, 4, 0).
  auto n = Numbers(j, 2, 3, ctx);
  return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

}  // namespace fields
}  // namespace pf
