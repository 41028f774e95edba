/*
 * Turns the argument list into a ParsedLaunch using CLI11. Most values land directly in the
 * options struct while the parser runs; the window size, start time, safe area and services text
 * are held as strings and converted afterwards, one after another. A failure sets exitCode and a
 * message and can leave the options partly filled, so a caller has to test exitCode before using
 * them.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

namespace {

// Reads 540x960 as 540 and 960. stoi stops quietly at the first character that is no digit, so the
// count it used must equal the length of each side: 540px960 fails because only 3 of the 4
// characters before the x are used. w and h may already be overwritten when false comes back.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    w = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return w >= 100 && h >= 100 && w <= 8192 && h <= 8192;
}

// "TOP,BOTTOM,LEFT,RIGHT", whole pixels from 0 to 4096 each.
bool ParseSafeArea(const std::string& text, pf::ScreenInsets& insets) {
  // Same order as the text, so 132,102,0,0 gives top 132 and bottom 102. Edges read before a bad
  // part keep their new values.
  float* edges[] = {&insets.top, &insets.bottom, &insets.left, &insets.right};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The last part runs to the end of the text, so a fifth value fails the length test below:
    // 1,2,3,4,5 leaves 4,5, of which stoi uses one character of three.
    const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
    if (comma == std::string::npos) return false;
    const std::string part = text.substr(at, comma - at);
    try {
      std::size_t used = 0;
      const int value = std::stoi(part, &used);
      if (part.empty() || used != part.size() || value < 0 || value > 4096) return false;
      *edges[i] = static_cast<float>(value);
    } catch (const std::exception&) {
      return false;
    }
    at = comma + 1;
  }
  return true;
}

}  // namespace

ParsedLaunch ParseLaunchOptions(const std::vector<std::string>& args) {
  ParsedLaunch parsed;
  LaunchOptions& o = parsed.options;
  CLI::App app{"Brick Volley: drag to aim, release to fire a volley of balls.", "brickvolley"};
  // CLI11 holds references to these strings and fills them during parse, so they must outlive that
  // call. One that is still empty afterwards is skipped.
  std::string window;
  std::string safeArea;
  std::string services;
  app.add_option("--data-dir", o.dataDir, "The player's data folder");
  app.add_option("--assets", o.assets, "The asset folder");
  app.add_flag("--headless", o.headless, "No window: draw offscreen, input from --script");
  app.add_flag("--autoplay", o.autoplay, "A built-in player fires every turn");
  app.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::PositiveNumber);
  app.add_option("--fixed-dt", o.fixedDt, "Every frame advances exactly S seconds")
      ->check(CLI::Range(0.0001, 1.0));
  std::string startTime;
  app.add_option("--start-time", startTime,
                 "Local time at launch, as in 2026-12-25T10:00:00 (tests, reproducing a report)");
  app.add_option("--seed", o.seed, "Seed of the random source");
  app.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
  app.add_option("--safe-area", safeArea,
                 "Simulated notch and home indicator: TOP,BOTTOM,LEFT,RIGHT in pixels");
  app.add_option("--font", o.font, "A font file to use instead of Noto Sans CJK");
  app.add_option("--script", o.script, "A JSON Lines input script")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame at exit");
  app.add_option("--dump-state", o.dumpState, "Write the game's state as JSON at exit");
  app.add_option("--scene", o.scene,
                 "Run one scene resource alone (a sandbox, e.g. Sandbox/Showcase)");
  app.add_option("--lang", o.language, "english, chinese or chinesetraditional")
      ->check(CLI::IsMember({"english", "chinese", "chinesetraditional"}));
  app.add_option("--services", services,
                 "Desktop services: ads=ready|none,reward=player|watch|close, or off");
  app.add_option("--promo-url", o.game.promoUrl,
                 "Base address of the promotion server (none: no promotion)");
  app.add_flag("--fps", o.game.showFps, "Show the frame-rate overlay");
  bool debug = false;
  app.add_flag("--debug", debug, "Turn the developer switch on");
  app.add_option("--debug-level", o.game.debugLevel, "Developer level of the player record");
  app.set_version_flag("--version", std::string("brickvolley ") + BV_VERSION,
                       "Print the version and quit");

  // CLI11's vector overload takes arguments from the back, hence the reversal. The program name
  // must not be among them: with no positional options declared, it would be a parse error.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForVersion& e) {
    // CallForVersion derives from ParseError, so its handler has to come first; the general one
    // would see exit code 0 and print the help instead.
    parsed.exitCode = 0;
    parsed.message = e.what();
    return parsed;
  } catch (const CLI::ParseError& e) {
    // A help request also arrives as an exception, told from a real error by its exit code 0.
    parsed.exitCode = e.get_exit_code();
    parsed.message = e.get_exit_code() == 0
                         ? app.help()
                         : std::string(e.what()) + "\nRun with --help for the options.";
    return parsed;
  }
  if (debug) o.game.debug = true;
  if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight)) {
    parsed.exitCode = 1;
    parsed.message = "--window takes WxH in pixels, as in 540x960 (100 to 8192 each)";
    return parsed;
  }
  if (!startTime.empty()) {
    o.startTime = pf::ParseLocalDateTime(startTime);
    if (!o.startTime) {
      parsed.exitCode = 1;
      parsed.message = "--start-time takes a local time as in 2026-12-25T10:00:00";
      return parsed;
    }
  }
  if (!safeArea.empty() && !ParseSafeArea(safeArea, o.safeArea)) {
    parsed.exitCode = 1;
    parsed.message = "--safe-area takes TOP,BOTTOM,LEFT,RIGHT in pixels, as in 132,102,0,0";
    return parsed;
  }
  if (!services.empty()) {
    std::string error;
    // Assigned even when the text is rejected; exitCode then tells the caller to stop.
    o.services = ParseServicesSettings(services, &error);
    if (!error.empty()) {
      parsed.exitCode = 1;
      parsed.message = "--services: " + error;
    }
  }
  return parsed;
}
