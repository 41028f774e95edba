/*
 * Works out which window pixels a canvas covers and how many of them make a layout unit, then fits
 * a root canvas's object to that area. FitToScreen takes both from an enabled CanvasScaler on the
 * same object; without one the area is the whole window and the factor 1. Awake runs the fit once
 * from the screen size at that moment, so a later change of size takes another call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/input.h"
#include "platform/ui/rect_transform.h"

namespace pf {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float w = std::log2(screen.x / reference.x);
  float h = std::log2(screen.y / reference.y);
  float t = std::clamp(match, 0.0f, 1.0f);
  // For a 2160x1920 screen against 1080x1920, w is 1 and h is 0: match 0 gives 2, match 1 gives 1
  // and match 0.5 about 1.41.
  return std::exp2(w + (h - w) * t);
}

ScreenRect CanvasColumn(Vec2 screen, float maxAspect) {
  if (maxAspect <= 0 || screen.y <= 0 || screen.x <= screen.y * maxAspect)
    return {0, 0, screen.x, screen.y};
  // Whole pixels, so that the column's edges are sharp.
  const float width = std::round(screen.y * maxAspect);
  // A 1920x1080 window with maxAspect 0.5 gets a column 540 wide that starts at x = 690.
  return {std::floor((screen.x - width) / 2), 0, width, screen.y};
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  const ScreenRect area = AreaFor(screen);
  return CanvasScaleFactor({area.w, area.h}, referenceResolution, matchWidthOrHeight);
}

namespace {

const CanvasScaler* EnabledScaler(const GameObject& o) {
  const auto* scaler = o.GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler : nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = EnabledScaler(gameObject());
  return scaler ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

ScreenRect Canvas::screenArea() const {
  const Vec2 screen = ScreenSize();
  const CanvasScaler* scaler = EnabledScaler(gameObject());
  return scaler ? scaler->AreaFor(screen) : ScreenRect{0, 0, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::FitToScreen() {
  if (!isRootCanvas()) return;
  GameObject& o = gameObject();
  auto* rect = o.GetComponent<RectTransform>();
  if (!rect) rect = o.AddComponent<RectTransform>();
  const ScreenRect area = screenArea();
  float scale = scaleFactor();
  rect->anchorMin = rect->anchorMax = rect->pivot = Vec2{0.5f, 0.5f};
  rect->sizeDelta = Vec2{area.w, area.h} / scale;
  Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
  // Dividing by the parent's scale cancels it, so the canvas ends up at the factor itself under a
  // scaled parent; a parent scale of about zero gives 0 instead of an infinite value.
  auto inverse = [](float v) { return std::fabs(v) > 1e-9f ? 1.0f / v : 0.0f; };
  o.SetRotation(0);
  o.SetLocalScale({scale * inverse(parentScale.x), scale * inverse(parentScale.y), 1});
  o.SetPosition(Vec3(area.x + area.w / 2, area.y + area.h / 2, o.position().z));
  rect->Sync();
}

void Canvas::Awake() { FitToScreen(); }

PF_REGISTER_COMPONENT(Canvas)
PF_REGISTER_COMPONENT(CanvasScaler)

}  // namespace pf
