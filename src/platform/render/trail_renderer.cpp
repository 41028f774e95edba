/*
 * Draws a fading band behind a moving object. LateUpdate records the drawn place and the time in
 * points_, oldest first, and drops points by age and by number. Draw changes none of this: it
 * turns the remaining points into textured quads whose width and alpha follow each point's age.
 */
#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render/render_device.h"
#include "platform/render/sdl_handles.h"
#include "platform/time.h"

namespace pf {

void TrailRenderer::LateUpdate() {
  // Switching emission off removes the band at once instead of letting it fade.
  if (!emitting) {
    Clear();
    return;
  }
  const double now = GameTime();
  const Vec3 at = DrawPosition();
  if (points_.empty() || (points_.back().at - at).Length() > 1e-4f)
    points_.push_back({at, now});
  else
    points_.back().when = now;  // standing still: the band shrinks away
  // Points are in time order, so everything before the first one young enough has expired.
  const auto kept = std::find_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.when <= time; });
  points_.erase(points_.begin(), kept);
  // At least two points may stay, since Draw needs two to make a piece. The oldest go first.
  const std::size_t cap = static_cast<std::size_t>(std::max(2, maxPoints));
  if (points_.size() > cap) points_.erase(points_.begin(), points_.end() - cap);
}

// One quad per piece between two places, each end as wide and as opaque as
// its age says; the newest end follows the object's drawn place this frame.
void TrailRenderer::Draw(RenderDevice& device, const Camera& camera) const {
  // The check on time also keeps the age calculation below from dividing by zero.
  if (!sprite || points_.size() < 2 || !(time > 0)) return;
  const float ppu = camera.pixelsPerUnit();
  const double now = GameTime();
  std::vector<Vec2> screen;
  std::vector<float> age;  // 0 at the object, 1 at the oldest kept
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const Vec3 world = i + 1 == points_.size() ? DrawPosition() : points_[i].at;
    const Vec3 s = camera.WorldToScreenPoint(world);
    screen.push_back({s.x, device.FlipY(s.y)});
    age.push_back(std::clamp(static_cast<float>((now - points_[i].when) / time), 0.0f, 1.0f));
  }
  const float halfWidthPx = std::max(width, endWidth) * ppu / 2;
  SDL_Texture* texture = device.sprites().Get(*sprite, std::max(1.0f, halfWidthPx * 2),
                                              std::max(1.0f, halfWidthPx * 2));
  if (!texture) return;
  TintTexture(texture, Color{});  // the colour goes into the vertices
  std::vector<SDL_Vertex> vertices;
  for (std::size_t k = 0; k + 1 < screen.size(); ++k) {
    const Vec2 along = screen[k + 1] - screen[k];
    const float length = along.Length();
    // Also keeps the division by length away from zero when two places coincide.
    if (length < 0.5f) continue;
    // Unit vector to the left of the direction of travel with y downward: along (2, 0) gives (0,
    // -1), which is up the screen.
    const Vec2 side = Vec2(along.y, -along.x) / length;
    auto end = [&](std::size_t i, float v, SDL_Vertex& left, SDL_Vertex& right) {
      const float a = age[i];
      // With width 1, endWidth 0 and age 0.25 the band is 0.75 units wide here and has 75% of the
      // colour's alpha.
      const float half = (width + (endWidth - width) * a) * ppu / 2;
      Color c = color;
      c.a *= 1 - a;
      const SDL_Color tint = ToSdlColor(c);
      left = {SDL_FPoint{screen[i].x + side.x * half, screen[i].y + side.y * half}, tint,
              SDL_FPoint{0, v}};
      right = {SDL_FPoint{screen[i].x - side.x * half, screen[i].y - side.y * half}, tint,
               SDL_FPoint{1, v}};
    };
    SDL_Vertex al, ar, bl, br;
    // The older end gets v = 1, the bottom of the picture, so each piece shows the whole picture
    // once.
    end(k, 1, al, ar);
    end(k + 1, 0, bl, br);
    vertices.insert(vertices.end(), {al, ar, br, al, br, bl});
  }
  if (!vertices.empty()) device.Geometry(texture, vertices);
}

PF_REGISTER_COMPONENT(TrailRenderer)

}  // namespace pf
