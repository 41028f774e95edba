#pragma once
// Immediate drawing on the screen, in window pixels with y upward (origin at
// the lower-left corner), as the UI toolkit and the overlays use it. A
// Painter exists only while a frame is drawn (see RenderSystem).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/text.h"

namespace pf {

class RenderDevice;
class Sprite;

// x, y: the lower-left corner; pixels, y upward.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  // The common part of both, or an empty rectangle (w or h 0).
  ScreenRect Intersect(const ScreenRect& o) const;
};

// The borders of a nine-slice picture in the sprite's own pixels; corners
// keep their size, edges stretch one way, the middle both ways.
struct SliceBorders {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Painter {
 public:
  explicit Painter(RenderDevice& device);
  ~Painter();  // drops any clip left pushed
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Vec2 screenSize() const;

  void FillRect(const ScreenRect& rect, Color color);
  // Corners are quarter circles of the radius (smoothed edges), cut down to
  // half the shorter side.
  void FillRoundedRect(const ScreenRect& rect, float radius, Color color);
  // The picture stretched over rect, tinted by color, turned counter-clockwise
  // about the rectangle's centre.
  void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color color = {},
                  float rotationDeg = 0, bool flipX = false, bool flipY = false);
  // Borders are drawn at borderScale times their size in sprite pixels.
  void DrawSpriteSliced(const Sprite& sprite, const ScreenRect& rect, const SliceBorders& borders,
                        Color color = {}, float borderScale = 1);
  // Lays the text out inside rect by the style's alignment (wrapping to its
  // width when asked) and returns the size of what was laid out.
  Vec2 DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& rect);
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0) const;

  // Nested clips intersect; drawing outside the current one is cut away.
  void PushClip(const ScreenRect& rect);
  void PopClip();

 private:
  bool ClippedAway() const;
  void ApplyClip();

  RenderDevice& device_;
  std::vector<ScreenRect> clips_;
};

}  // namespace pf
