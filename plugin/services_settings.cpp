/*
 * Reads the text of the --services option into a ServicesSettings. Parse splits it at the commas,
 * ApplyItem applies one key=value item, and each returns an error text or nothing.
 * ParseServicesSettings adds the usage to an error and drops whatever was applied before it.
 */
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "plugin/zanth_plugin.h"

namespace {

constexpr std::string_view kUsage =
    "expected off, or comma-separated ads=ready|none and reward=player|watch|close";

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<ServicesSettings::Reward> ParseReward(std::string_view value) {
  if (value == "player") return ServicesSettings::Reward::Player;
  if (value == "watch") return ServicesSettings::Reward::Watch;
  if (value == "close") return ServicesSettings::Reward::Close;
  return std::nullopt;
}

std::optional<bool> ParseAds(std::string_view value) {
  if (value == "ready") return true;
  if (value == "none") return false;
  return std::nullopt;
}

// Applies one key=value item; the error text when it is not one.
std::optional<std::string> ApplyItem(std::string_view item, ServicesSettings& settings) {
  const auto equals = item.find('=');
  // Only the first equals sign splits the item, so "ads=a=b" has the value "a=b" and is refused as
  // such.
  if (equals == std::string_view::npos) return "'" + std::string(item) + "' is not a setting";
  const std::string_view key = Trim(item.substr(0, equals));
  const std::string_view value = Trim(item.substr(equals + 1));
  if (key == "ads") {
    if (auto ads = ParseAds(value)) {
      settings.adsReady = *ads;
      return std::nullopt;
    }
    return "ads=" + std::string(value) + " is not ready or none";
  }
  if (key == "reward") {
    if (auto reward = ParseReward(value)) {
      settings.reward = *reward;
      return std::nullopt;
    }
    return "reward=" + std::string(value) + " is not player, watch or close";
  }
  return "unknown setting '" + std::string(key) + "'";
}

std::optional<std::string> Parse(std::string_view text, ServicesSettings& settings) {
  // Counts only as the whole text; in "off,ads=ready" the first item has no equals sign and is an
  // error.
  if (Trim(text) == "off") {
    settings.enabled = false;
    return std::nullopt;
  }
  if (Trim(text).empty()) return std::string("no settings given");
  std::set<std::string, std::less<>> seen;
  while (true) {
    const auto comma = text.find(',');
    // Without a comma the position is npos, and substr takes all that is left. For "ads=none,
    // reward=watch" the items are "ads=none" and "reward=watch".
    const std::string_view item = Trim(text.substr(0, comma));
    // A comma at the end gets here too, as it leaves an empty last item.
    if (item.empty()) return std::string("an empty setting between commas");
    if (auto error = ApplyItem(item, settings)) return error;
    const std::string key(Trim(item.substr(0, item.find('='))));
    // Keys are compared after trimming, so "ads =ready,ads=none" is a repeat. The second value has
    // been applied by then, which does no harm because the caller discards the settings on an
    // error.
    if (!seen.insert(key).second) return key + " is given twice";
    if (comma == std::string_view::npos) return std::nullopt;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

ServicesSettings ParseServicesSettings(std::string_view text, std::string* error) {
  ServicesSettings settings;
  std::optional<std::string> problem = Parse(text, settings);
  // The error pointer may be null; otherwise it is written on success as well, and an empty text
  // means that the settings were accepted.
  if (error)
    *error = problem ? "--services " + std::string(text) + ": " + *problem + " (" +
                           std::string(kUsage) + ")"
                     : std::string();
  // After an error the caller gets the defaults rather than settings filled in halfway.
  return problem ? ServicesSettings{} : settings;
}
