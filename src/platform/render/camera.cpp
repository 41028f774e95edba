/*
 * Converts between world units and pixels for an orthographic view without rotation: the camera's
 * position lands on the middle of the screen and one scale serves both axes. Both conversions read
 * the screen size afresh on each call, so they undo each other only while it stays the same.
 */
#include <algorithm>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/render/drawing_frame.h"

namespace pf {
namespace {

// Cameras in the order they became active and enabled.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// What is drawn on: the render system's frame, else the size the host reports.
Vec2 ScreenPixels() {
  if (const Vec2* drawing = DrawingFrameScope::Current()) return *drawing;
  if (Engine::Exists())
    if (auto* render = Engine::Current().system<RenderSystem>()) return render->screenSize();
  return ScreenSize();
}

}  // namespace

Camera* Camera::main() {
  auto& cameras = EnabledCameras();
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// When the front camera leaves, the next in the list becomes main; enabling it again puts it at
// the back.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

float Camera::pixelsPerUnit() const {
  float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // orthographicSize is half the visible height: 5 on a screen 1080 pixels high gives 1080 / 10 =
  // 108 pixels per unit.
  return ScreenPixels().y / (2 * half);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 screen = ScreenPixels();
  Vec3 eye = gameObject().position();
  float ppu = pixelsPerUnit();
  return Vec3((world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2,
              world.z - eye.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
  Vec2 screen = ScreenPixels();
  Vec3 eye = gameObject().position();
  float ppu = pixelsPerUnit();
  return Vec3((point.x - screen.x / 2) / ppu + eye.x, (point.y - screen.y / 2) / ppu + eye.y,
              point.z + eye.z);
}

PF_REGISTER_COMPONENT(Camera)

}  // namespace pf
