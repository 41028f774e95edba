#pragma once
// The executable's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/launch_settings.h"
#include "platform/clock.h"
#include "platform/safe_area.h"
#include "plugin/zanth_plugin.h"

struct LaunchOptions {
  std::filesystem::path dataDir;  // empty: the default data folder
  std::filesystem::path assets;   // empty: found beside the executable
  bool headless = false;
  bool autoplay = false;
  std::optional<long> frames;
  std::optional<double> fixedDt;
  std::optional<pf::LocalDateTime> startTime;  // where the game's local clock starts
  std::optional<std::uint64_t> seed;
  int windowWidth = 540;
  int windowHeight = 960;
  pf::ScreenInsets safeArea;  // simulated notch and home indicator, pixels
  std::filesystem::path font;
  std::filesystem::path script;
  std::filesystem::path screenshot;
  std::filesystem::path dumpState;
  ServicesSettings services;
  std::string scene;     // empty: the bootstrap scene; else a scene resource to run alone
  std::string language;  // empty: from the environment
  LaunchSettings game;   // options of the game's own subsystems
};

struct ParsedLaunch {
  LaunchOptions options;
  // Set when the program should stop at once (help, or a bad option): the
  // text to print and the exit status.
  std::optional<int> exitCode;
  std::string message;
};

ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args);
