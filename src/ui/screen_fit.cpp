/*
 * Computes the game's portrait column and a camera that shows the play field inside it.
 * ScaleCamera cuts the bars off the column's safe part and passes the remaining pixels to
 * FitWorldRect, whose result sizes and places the camera. ScaleCanvas limits the canvas to the
 * same widest aspect.
 */
#include "ui/screen_fit.h"

#include <algorithm>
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

float AspectOf(pf::Vec2 screen) { return screen.y > 0 ? screen.x / screen.y : 0; }

void LogAspect(pf::Vec2 screen) { pf::LogInfo(std::to_string(AspectOf(screen))); }

}  // namespace

pf::ScreenRect GameColumnFor(pf::Vec2 screen) { return pf::CanvasColumn(screen, kPortraitAspect); }

float LayoutScaleFor(pf::Vec2 screen) {
  const pf::ScreenRect column = GameColumnFor(screen);
  return column.w > 0 ? column.w / kLayoutWidth : 1.0f;
}

float LayoutScale() { return LayoutScaleFor(pf::ScreenSize()); }

CameraFit FitWorldRect(pf::Vec2 worldMin, pf::Vec2 worldMax, const pf::ScreenRect& pixels,
                       pf::Vec2 screen) {
  const pf::Vec2 world = worldMax - worldMin;
  CameraFit fit;
  // A window squeezed to nothing still gets a usable camera, just a tiny field.
  const float fitsX = world.x > 0 ? pixels.w / world.x : 1;
  const float fitsY = world.y > 0 ? pixels.h / world.y : 1;
  // The smaller ratio makes the whole rectangle fit: 7.4 by 8.55 units in 1080 by 1364 pixels give
  // about 145.9 and 159.5, so 145.9 is used. The floor keeps the divisions below from dividing by
  // zero.
  fit.pixelsPerUnit = std::max(1e-3f, std::min(fitsX, fitsY));
  fit.orthographicSize = screen.y / (2 * fit.pixelsPerUnit);
  const pf::Vec2 worldCentre = (worldMin + worldMax) * 0.5f;
  const pf::Vec2 pixelCentre{pixels.x + pixels.w / 2, pixels.y + pixels.h / 2};
  // The eye shifts opposite to the pixel offset: an area centred 22 pixels below the window's
  // middle raises the eye by 22 / pixelsPerUnit.
  fit.eye = worldCentre - (pixelCentre - screen * 0.5f) * (1 / fit.pixelsPerUnit);
  return fit;
}

pf::ScreenRect ScaleCamera::FieldAreaFor(pf::Vec2 screen) const {
  const pf::ScreenRect safe = pf::SafePartOf(GameColumnFor(screen), screen);
  const float scale = LayoutScaleFor(screen);
  const float bottom = safe.y + bottomBar * scale;
  // Bars that overlap on a very short window leave a height of 0, not a negative one.
  const float top = std::max(bottom, safe.y + safe.h - topBar * scale);
  return {safe.x, bottom, safe.w, top - bottom};
}

void ScaleCamera::Fit() {
  auto* camera = gameObject().GetComponent<pf::Camera>();
  if (!camera) return;
  const pf::Vec2 screen = pf::ScreenSize();
  const CameraFit fit = FitWorldRect(fieldMin, fieldMax, FieldAreaFor(screen), screen);
  camera->orthographicSize = fit.orthographicSize;
  const pf::Vec3 at = gameObject().position();
  // Added to a freshly computed place, so shake does not build up over frames.
  gameObject().SetPosition({fit.eye.x + shake.x, fit.eye.y + shake.y, at.z});
}

void ScaleCamera::Awake() {
  LogAspect(pf::ScreenSize());
  Fit();
}

void ScaleCamera::LateUpdate() { Fit(); }

void ScaleCanvas::Awake() {
  LogAspect(pf::ScreenSize());
  if (auto* scaler = gameObject().GetComponent<pf::CanvasScaler>()) {
    scaler->matchWidthOrHeight = 0;
    scaler->maxAspect = kPortraitAspect;
  }
}
