#include "ui/screen_fit.h"

#include <string>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(ScaleCamera)
PF_REGISTER_COMPONENT(ScaleCanvas)

namespace {

constexpr float kTallRatio = 0.55625f;

bool IsTheTallPhone(pf::Vec2 screen) { return screen.x == 1125 && screen.y == 2436; }

float AspectOf(pf::Vec2 screen) { return screen.y > 0 ? screen.x / screen.y : 0; }

void LogAspect(pf::Vec2 screen) { pf::LogInfo(std::to_string(AspectOf(screen))); }

}  // namespace

float CameraHalfHeightFor(pf::Vec2 screen) {
  if (IsTheTallPhone(screen)) return 7.6f;
  return AspectOf(screen) < kTallRatio ? 7.1f : 6.2f;
}

float CanvasMatchFor(pf::Vec2 screen) {
  return IsTheTallPhone(screen) || AspectOf(screen) < kTallRatio ? 0.0f : 1.0f;
}

void ScaleCamera::Awake() {
  pf::Vec2 screen = pf::ScreenSize();
  LogAspect(screen);
  if (auto* camera = gameObject().GetComponent<pf::Camera>())
    camera->orthographicSize = CameraHalfHeightFor(screen);
}

void ScaleCanvas::Awake() {
  pf::Vec2 screen = pf::ScreenSize();
  LogAspect(screen);
  if (auto* scaler = gameObject().GetComponent<pf::CanvasScaler>())
    scaler->matchWidthOrHeight = CanvasMatchFor(screen);
}
