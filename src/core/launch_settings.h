#pragma once
// What the player or a tester chose on the command line for the game's own
// subsystems. Set once before the first scene loads; read by the
// components that honour them.
#include <optional>
#include <string>

struct LaunchSettings {
  std::string promoUrl;           // empty: no promotion requests
  bool showFps = false;           // the frame-rate overlay
  std::optional<bool> debug;      // overrides the player record's Debug
  std::optional<int> debugLevel;  // overrides the player record's DebugLevel
};

const LaunchSettings& CurrentLaunchSettings();
void SetLaunchSettings(LaunchSettings settings);
