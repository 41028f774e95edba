#include <cmath>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render/render_device.h"
#include "platform/render/strip_tiles.h"

namespace pf {
namespace {

// The line through the strip in SDL screen pixels (y downward), with the
// distance along it at every point.
struct ScreenLine {
  std::vector<Vec2> points;
  std::vector<float> at;
  float length() const { return at.empty() ? 0 : at.back(); }
};

// One straight piece of a tile: from distance a to b along the line, in
// segment k, showing the picture from v = va to vb.
void AddQuad(std::vector<SDL_Vertex>& out, const ScreenLine& line, std::size_t k, float a, float b,
             float va, float vb, float halfWidth, SDL_Color color) {
  Vec2 p0 = line.points[k], p1 = line.points[k + 1];
  float segment = line.at[k + 1] - line.at[k];
  Vec2 dir = (p1 - p0) / segment;
  Vec2 left(dir.y, -dir.x);  // the left hand when facing along the line on screen
  Vec2 pa = p0 + dir * (a - line.at[k]);
  Vec2 pb = p0 + dir * (b - line.at[k]);
  auto vertex = [&](Vec2 p, float u, float v) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{u, v}};
  };
  SDL_Vertex al = vertex(pa + left * halfWidth, 0, va), ar = vertex(pa - left * halfWidth, 1, va);
  SDL_Vertex bl = vertex(pb + left * halfWidth, 0, vb), br = vertex(pb - left * halfWidth, 1, vb);
  out.insert(out.end(), {al, ar, br, al, br, bl});
}

}  // namespace

void TiledStrip::Draw(RenderDevice& device, const Camera& camera) const {
  if (!sprite || !(tiling > 0)) return;
  static const std::vector<Vec2> kUnitQuad = {{0, -0.5f}, {0, 0.5f}};
  const std::vector<Vec2>& local = points.size() >= 2 ? points : kUnitQuad;
  const GameObject& self = gameObject();
  Vec3 moved = DrawPosition() - self.position();

  ScreenLine line;
  for (Vec2 p : local) {
    Vec3 s = camera.WorldToScreenPoint(self.TransformPoint(Vec3(p)) + moved);
    Vec2 sdl(s.x, device.FlipY(s.y));
    float at = line.points.empty() ? 0 : line.at.back() + (sdl - line.points.back()).Length();
    if (!line.points.empty() && at - line.at.back() < 1e-4f) continue;  // repeated point
    line.points.push_back(sdl);
    line.at.push_back(at);
  }
  float widthPx = width * std::abs(self.lossyScale().x) * camera.pixelsPerUnit();
  if (line.points.size() < 2 || widthPx <= 0) return;
  float tileLength = line.length() / tiling;
  SDL_Texture* texture = device.sprites().Get(*sprite, widthPx, tileLength);
  if (!texture) return;
  TintTexture(texture, Color{});  // the tint goes into the vertices

  SDL_Color tint = ToSdlColor(color);
  std::vector<SDL_Vertex> vertices;
  for (const StripTile& tile : SplitIntoTiles(line.length(), tileLength)) {
    // SDL's v runs down the picture; the strip shows it bottom first.
    float span = tile.end - tile.start;
    auto v = [&](float d) { return 1 - (d - tile.start) / span * tile.fraction; };
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k) {
      float a = std::max(tile.start, line.at[k]), b = std::min(tile.end, line.at[k + 1]);
      if (b <= a) continue;
      AddQuad(vertices, line, k, a, b, v(a), v(b), widthPx / 2, tint);
    }
  }
  device.Geometry(texture, vertices);
}

PF_REGISTER_COMPONENT(TiledStrip)

}  // namespace pf
