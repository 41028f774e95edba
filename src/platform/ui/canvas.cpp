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
  return std::exp2(w + (h - w) * t);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  return CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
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
  Vec2 screen = ScreenSize();
  float scale = scaleFactor();
  rect->anchorMin = rect->anchorMax = rect->pivot = Vec2{0.5f, 0.5f};
  rect->sizeDelta = screen / scale;
  Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
  auto inverse = [](float v) { return std::fabs(v) > 1e-9f ? 1.0f / v : 0.0f; };
  o.SetRotation(0);
  o.SetLocalScale({scale * inverse(parentScale.x), scale * inverse(parentScale.y), 1});
  o.SetPosition(Vec3(screen.x / 2, screen.y / 2, o.position().z));
  rect->Sync();
}

void Canvas::Awake() { FitToScreen(); }

PF_REGISTER_COMPONENT(Canvas)
PF_REGISTER_COMPONENT(CanvasScaler)

}  // namespace pf
