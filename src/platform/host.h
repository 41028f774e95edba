#pragma once
// The host: runs an engine's frames in a desktop window, or headless into an
// offscreen frame, until the game quits, the window is closed or a given
// number of frames has run.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/product.h"

namespace pf {

struct HostOptions {
  bool headless = false;
  int width = 540, height = 960;
  std::optional<long> frames;            // stop after this many frames
  std::optional<double> fixedDt;         // every frame advances exactly this many seconds
  bool clockFollowsFrames = false;       // a set clock (clock.h) moves by each frame's seconds
  std::filesystem::path screenshotPath;  // a PNG of the last frame, written at the end
  std::filesystem::path fontPath;        // instead of Noto Sans CJK from fontconfig
  std::string title;                     // empty: the product's title (product.h)
  std::string iconResource = "icon";
};

// The title the window shows: the options' own, else the product's.
inline const std::string& WindowTitle(const HostOptions& options) {
  return options.title.empty() ? CurrentProduct().title : options.title;
}

// What RunHost gives back in the browser, at once: the page runs the frames
// from then on, so the caller must keep the engine and whatever it uses
// alive instead of tearing them down.
constexpr int kHostRunsOn = -1;

// Adds the input and render systems when the engine has none yet (other
// systems are added by the caller before), runs the frames and returns the
// engine's exit code; 1 when no window can be opened; kHostRunsOn in the browser.
int RunHost(Engine& engine, const HostOptions& options);

}  // namespace pf
