/*
 * Reads physics settings from JSON and keeps the table of layer pairs that ignore each other.
 * Parsing starts from the defaults and overwrites what the file names. The first wrong value or
 * unknown key is logged and ends it, so a caller gets complete settings or none.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/resources.h"

namespace pf {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The type is tested first: get<int> throws on a string, and would cut 3.5 down to 3.
bool IsLayer(const nlohmann::json& j) { return j.is_number_integer() && ValidLayer(j.get<int>()); }

}  // namespace

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    LogError("no layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
             "): layers are 0..31");
    return;
  }
  // Each layer has a mask of the layers it ignores, and both masks are written so that a lookup
  // works in either order. Ignoring (2, 5) sets bit 5 in ignoredLayers[2] and bit 2 in
  // ignoredLayers[5].
  auto set = [ignore](std::uint32_t& bits, int layer) {
    std::uint32_t bit = 1u << layer;
    bits = ignore ? bits | bit : bits & ~bit;
  };
  set(ignoredLayers[a], b);
  set(ignoredLayers[b], a);
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
  // The range checks guard the index and the shift. A layer out of range reads as not ignored,
  // without a log message.
  return ValidLayer(a) && ValidLayer(b) && ((ignoredLayers[a] >> b) & 1u);
}

std::optional<PhysicsSettings> ParsePhysicsSettings(const nlohmann::json& json,
                                                    std::string_view fileName) {
  auto fail = [&](const std::string& what) {
    LogError(std::string(fileName) + ": " + what);
    return std::nullopt;
  };
  if (!json.is_object()) return fail("expected an object");
  PhysicsSettings settings;
  for (const auto& [key, value] : json.items()) {
    if (key == "gravity") {
      // The size is tested before the elements, since indexing a const array past its end is
      // undefined.
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return fail("\"gravity\" must be [x, y]");
      settings.gravity = {value[0].get<float>(), value[1].get<float>()};
    } else if (key == "queriesHitTriggers") {
      if (!value.is_boolean()) return fail("\"queriesHitTriggers\" must be true or false");
      settings.queriesHitTriggers = value.get<bool>();
    } else if (key == "continuousCollision") {
      if (!value.is_boolean()) return fail("\"continuousCollision\" must be true or false");
      settings.continuousCollision = value.get<bool>();
    } else if (key == "maxStepTravel") {
      if (!value.is_number() || value.get<float>() < 0)
        return fail("\"maxStepTravel\" must be a number of units, 0 or more");
      settings.maxStepTravel = value.get<float>();
    } else if (key == "ballLayerSize") {
      // Compared as long long, so that a number too big for an int is refused instead of wrapping:
      // 4294967297 would turn into 1.
      if (!value.is_number_integer() || value.get<long long>() < 0 ||
          value.get<long long>() > kMaxBallLayerSize)
        return fail("\"ballLayerSize\" must be a whole number of bodies, 0 to " +
                    std::to_string(kMaxBallLayerSize));
      settings.ballLayerSize = value.get<int>();
    } else if (key == "ignoreLayerPairs") {
      if (!value.is_array()) return fail("\"ignoreLayerPairs\" must be a list of [a, b] pairs");
      for (const auto& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1]))
          return fail("every entry of \"ignoreLayerPairs\" must be two layers 0..31, not " +
                      pair.dump());
        settings.IgnoreLayerCollision(pair[0].get<int>(), pair[1].get<int>());
      }
    } else {
      // A misspelled key fails the load, rather than leaving its default in force unnoticed.
      return fail("unknown key \"" + key + "\"");
    }
  }
  return settings;
}

std::optional<PhysicsSettings> LoadPhysicsSettings(std::string_view resourceName) {
  const nlohmann::json* json = LoadJsonResource(resourceName);
  if (!json) return std::nullopt;
  return ParsePhysicsSettings(*json, std::string(resourceName) + ".json");
}

}  // namespace pf
