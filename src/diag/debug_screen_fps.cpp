#include "diag/debug_screen_fps.h"

#include <cmath>

#include "core/launch_settings.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/render.h"
#include "platform/time.h"

namespace {

constexpr pf::Color kGreen{0, 1, 0, 1};
constexpr pf::Color kYellow{1, 1, 0, 1};
constexpr pf::Color kRed{1, 0, 0, 1};
constexpr pf::Color kWhite{1, 1, 1, 1};

// Like an immediate-mode GUI's drawing colour, the counter's colour tints
// everything drawn after it in the same pass.
pf::Color Tinted(pf::Color c, pf::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// A rectangle given from the top-left corner, y downward, in window pixels.
pf::ScreenRect FromTopLeft(const pf::Painter& painter, float x, float y, float w, float h) {
  return {x, painter.screenSize().y - y - h, w, h};
}

}  // namespace

pf::Color DebugScreenFps::CounterColor(std::int64_t lastFps) {
  if (lastFps > 50) return kGreen;
  if (lastFps > 40) return kYellow;
  return kRed;
}

std::string DebugScreenFps::FormatMsf(double value) {
  const long long tenths = std::llround(value * 10);
  std::string out;
  if (tenths / 10 != 0) out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
  return out;
}

std::string DebugScreenFps::DisplayText(float framesPerSecond) {
  std::string text(DISPLAY_TEXT_FORMAT);
  text.replace(text.find("{0}"), 3, FormatMsf(1000.0 / framesPerSecond));
  text.replace(text.find("{1}"), 3, std::to_string(std::lround(framesPerSecond)));
  return text;
}

bool DebugScreenFps::Wanted() const {
  return CurrentLaunchSettings().showFps ||
         (Single<ControllerData>::Instance() != nullptr && Single<ControllerData>::Get().Debug);
}

void DebugScreenFps::ShowOverlay(bool show) {
  if (show == (overlay_ != 0)) return;
  if (show) {
    overlay_ = pf::RenderSystem::AddOverlay([this](pf::Painter& painter) { Draw(painter); });
  } else {
    pf::RenderSystem::RemoveOverlay(overlay_);
    overlay_ = 0;
  }
}

void DebugScreenFps::Update() {
  const bool wanted = Wanted();
  ShowOverlay(wanted);
  if (!wanted) {
    // Hidden, it costs nothing; shown again, it counts from a fresh second.
    mFrameCount = 0;
    mLastFrameTime = 0;
    return;
  }
  ++mFrameCount;
  const std::int64_t now = TickToMilliSec(pf::WallTicks());
  if (mLastFrameTime == 0) mLastFrameTime = now;
  const std::int64_t elapsed = now - mLastFrameTime;
  if (elapsed < MS_PER_SEC) return;
  mLastFps = static_cast<std::int64_t>(static_cast<double>(mFrameCount) /
                                       (static_cast<double>(elapsed) / MS_PER_SEC));
  mFrameCount = 0;
  mLastFrameTime = now;
}

void DebugScreenFps::LateUpdate() {
  // Real frame time: the game's time scale is 0 while paused, and 1 / 0
  // would leave the smoothed rate at NaN for the rest of the run.
  const float dt = pf::UnscaledDeltaTime();
  if (overlay_ == 0 || dt <= 0) return;
  fps += (1 / dt - fps) * (dt / (dt + 0.5f));
  textField = DisplayText(fps);
}

void DebugScreenFps::OnDisable() { ShowOverlay(false); }

void DebugScreenFps::Draw(pf::Painter& painter) {
  const pf::Color drawColor = CounterColor(mLastFps);
  pf::TextStyle counter;
  counter.fontSize = 40;
  counter.color = drawColor;
  painter.DrawText("fps: " + std::to_string(mLastFps), counter,
                   FromTopLeft(painter, 0, 0, 500, 500));
  style.fontSize = 30;
  style.color = kWhite;
  pf::TextStyle readout = style;
  readout.color = Tinted(style.color, drawColor);
  painter.DrawText(textField, readout, FromTopLeft(painter, 300, 0, 200, 100));
}

PF_REGISTER_COMPONENT(DebugScreenFps)
