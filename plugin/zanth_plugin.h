#pragma once
// The desktop stand-in for the maker's native services plug-in
// "com.quorvel.sdk.ZanthPlugin": ads drawn over the game, analytics events,
// sharing, leaderboards, platform achievements, the review prompt, the
// like action and vibrations, all kept under <data-dir>/services/.
#include <string>
#include <string_view>

namespace pf {
class Engine;
}

struct ServicesSettings {
  bool enabled = true;   // false: no plug-in at all, so the game's failure paths run
  bool adsReady = true;  // the readiness answers; false also means no ad is ever shown
  // How a rewarded video ends: by the player in the window, by itself at the
  // end of its countdown, or at once without a reward.
  enum class Reward { Player, Watch, Close } reward = Reward::Player;
  // The language of the overlays' words, as the game names it ("english",
  // "chinese", "chinesetraditional"): the game's own, never from --services.
  std::string language = "english";

  bool operator==(const ServicesSettings&) const = default;
};

// The value of --services: "off", or comma-separated ads=ready|none and
// reward=player|watch|close (each at most once; unnamed ones keep their
// defaults). On a bad value *error (when given) says why and the defaults
// are returned; on success *error is cleared.
ServicesSettings ParseServicesSettings(std::string_view text, std::string* error);

// Registers the native class and adds the engine system that runs its
// overlays. Does nothing when the settings are off. The data folder is read
// at each call, so it may be set before or after this.
void InstallZanthPlugin(pf::Engine& engine, const ServicesSettings& settings);
