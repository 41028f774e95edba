#include "platform/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/render/render_device.h"
#include "platform/render/text_layout.h"

namespace pf {
namespace {

// Whole pixels, each edge on its nearest pixel boundary: rectangles that
// share an edge share it on screen, and one that reaches a screen edge
// reaches it. Handing SDL fractions instead lets its software renderer cut
// the position and the size down separately, which leaves the far edge up
// to a pixel short.
SDL_Rect Snap(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// The same for something drawn: a sliver thinner than a pixel still shows
// as one pixel rather than vanishing.
SDL_Rect SnapDrawn(const SDL_FRect& r) {
  SDL_Rect s = Snap(r);
  s.w = std::max(s.w, 1);
  s.h = std::max(s.h, 1);
  return s;
}

// SDL counts y downward from the top.
SDL_FRect ToSdl(const RenderDevice& device, const ScreenRect& r) {
  return SDL_FRect{r.x, device.FlipY(r.y, r.h), r.w, r.h};
}

}  // namespace

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  if (x1 <= x0 || y1 <= y0) return ScreenRect{x0, y0, 0, 0};
  return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

Painter::Painter(RenderDevice& device) : device_(device) {}

Painter::~Painter() { SDL_RenderSetClipRect(device_.renderer(), nullptr); }

Vec2 Painter::screenSize() const { return device_.outputSize(); }

bool Painter::ClippedAway() const {
  return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void Painter::FillRect(const ScreenRect& rect, Color color) {
  if (ClippedAway() || rect.w <= 0 || rect.h <= 0) return;
  device_.Fill(SnapDrawn(ToSdl(device_, rect)), ToSdlColor(color));
}

void Painter::FillRoundedRect(const ScreenRect& rect, float radius, Color color) {
  if (ClippedAway() || rect.w <= 0 || rect.h <= 0) return;
  // Whole pixels, so that the seven pieces neither overlap nor leave seams.
  SDL_Rect r = SnapDrawn(ToSdl(device_, rect));
  int rad = std::min({static_cast<int>(std::lround(radius)), r.w / 2, r.h / 2});
  SDL_Color c = ToSdlColor(color);
  if (rad <= 0) {
    device_.Fill(r, c);
    return;
  }
  SDL_Rect middle{r.x + rad, r.y, r.w - 2 * rad, r.h};
  SDL_Rect left{r.x, r.y + rad, rad, r.h - 2 * rad};
  SDL_Rect right{r.x + r.w - rad, r.y + rad, rad, r.h - 2 * rad};
  for (const SDL_Rect* piece : {&middle, &left, &right})
    if (piece->w > 0 && piece->h > 0) device_.Fill(*piece, c);
  struct Corner {
    int x, y;
    int flip;
  };
  const Corner corners[] = {
      {r.x, r.y, SDL_FLIP_NONE},
      {r.x + r.w - rad, r.y, SDL_FLIP_HORIZONTAL},
      {r.x, r.y + r.h - rad, SDL_FLIP_VERTICAL},
      {r.x + r.w - rad, r.y + r.h - rad, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
  };
  for (const Corner& k : corners)
    if (const SizedTexture* corner = device_.corners().Get(rad, c, k.flip))
      device_.Copy(corner->texture.get(),
                   SDL_FRect{static_cast<float>(k.x), static_cast<float>(k.y),
                             static_cast<float>(rad), static_cast<float>(rad)},
                   false);
}

void Painter::DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color color,
                         float rotationDeg, bool flipX, bool flipY) {
  if (ClippedAway() || rect.w <= 0 || rect.h <= 0) return;
  SDL_Rect dst = SnapDrawn(ToSdl(device_, rect));
  const SizedTexture* texture = device_.sprites().GetSized(sprite, dst.w, dst.h, ToSdlColor(color));
  if (!texture) return;
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL turns clockwise on a y-down screen: the same sense as -degrees here.
  device_.Copy(texture->texture.get(),
               SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y),
                         static_cast<float>(dst.w), static_cast<float>(dst.h)},
               texture->opaque, -rotationDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawSpriteSliced(const Sprite& sprite, const ScreenRect& rect,
                               const SliceBorders& borders, Color color, float borderScale) {
  if (ClippedAway() || rect.w <= 0 || rect.h <= 0) return;
  Vec2 native = sprite.nativeSize();
  // An SVG is rasterised at the scale its borders are drawn at.
  const float rasterW = native.x * borderScale, rasterH = native.y * borderScale;
  const int rasterWidth = SpriteTextures::RasterWidthFor(sprite, rasterW, rasterH);
  int tw = 0, th = 0;
  if (!device_.sprites().RasterSize(sprite, rasterWidth, tw, th)) return;
  float toTexture = tw / native.x;

  // Source columns and rows in texture pixels; destination ones in screen pixels.
  float sx[4] = {0, borders.left * toTexture, tw - borders.right * toTexture,
                 static_cast<float>(tw)};
  float sy[4] = {0, borders.top * toTexture, th - borders.bottom * toTexture,
                 static_cast<float>(th)};
  SDL_FRect d = ToSdl(device_, rect);
  float left = std::min(borders.left * borderScale, d.w / 2);
  float right = std::min(borders.right * borderScale, d.w / 2);
  float top = std::min(borders.top * borderScale, d.h / 2);
  float bottom = std::min(borders.bottom * borderScale, d.h / 2);
  // Pixel boundaries of the nine pieces, shared by neighbours so no seam opens.
  auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
  int dx[4] = {pixel(d.x), pixel(d.x + left), pixel(d.x + d.w - right), pixel(d.x + d.w)};
  int dy[4] = {pixel(d.y), pixel(d.y + top), pixel(d.y + d.h - bottom), pixel(d.y + d.h)};
  if (dx[3] <= dx[0] || dy[3] <= dy[0]) return;
  Slices slices;
  for (int i = 0; i < 4; ++i) {
    slices.srcX[i] = pixel(sx[i]);
    slices.srcY[i] = pixel(sy[i]);
    slices.dstX[i] = dx[i] - dx[0];
    slices.dstY[i] = dy[i] - dy[0];
  }
  // A piece whose source or destination is empty is left out, as before.
  for (int i = 0; i < 3; ++i) {
    if (slices.srcX[i + 1] < slices.srcX[i]) slices.srcX[i + 1] = slices.srcX[i];
    if (slices.srcY[i + 1] < slices.srcY[i]) slices.srcY[i + 1] = slices.srcY[i];
    if (slices.dstX[i + 1] < slices.dstX[i]) slices.dstX[i + 1] = slices.dstX[i];
    if (slices.dstY[i + 1] < slices.dstY[i]) slices.dstY[i + 1] = slices.dstY[i];
  }
  const SizedTexture* texture =
      device_.sprites().GetSliced(sprite, rasterWidth, slices, ToSdlColor(color));
  if (!texture) return;
  device_.Copy(texture->texture.get(),
               SDL_FRect{static_cast<float>(dx[0]), static_cast<float>(dy[0]),
                         static_cast<float>(texture->width), static_cast<float>(texture->height)},
               texture->opaque);
}

Vec2 Painter::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) const {
  return LayOutText(utf8, style, maxWidth).size;
}

Vec2 Painter::DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& rect) {
  TextLayout layout = LayOutText(utf8, style, rect.w);
  if (ClippedAway() || layout.lines.empty()) return layout.size;
  // The block's top edge, in SDL's y-down pixels.
  float top = device_.FlipY(rect.y + rect.h);
  if (style.valign == VAlign::Middle) top += (rect.h - layout.size.y) / 2;
  if (style.valign == VAlign::Bottom) top += rect.h - layout.size.y;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const LineTexture* line =
        device_.texts().Get(layout.lines[i], layout.pixelSize, style.bold, style.color);
    if (!line) continue;
    float x = rect.x;
    if (style.align == HAlign::Center) x += (rect.w - line->width) / 2;
    if (style.align == HAlign::Right) x += rect.w - line->width;
    // Whole pixels keep glyphs sharp.
    SDL_FRect dst{std::round(x), std::round(top + static_cast<float>(i) * layout.lineSkip),
                  static_cast<float>(line->width), static_cast<float>(line->height)};
    device_.Copy(line->texture.get(), dst, false);
  }
  return layout.size;
}

void Painter::PushClip(const ScreenRect& rect) {
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  ApplyClip();
}

void Painter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void Painter::ApplyClip() {
  if (clips_.empty() || ClippedAway()) {
    // An empty clip draws nothing (ClippedAway); SDL is never given one.
    SDL_RenderSetClipRect(device_.renderer(), nullptr);
    return;
  }
  SDL_Rect r = Snap(ToSdl(device_, clips_.back()));
  SDL_RenderSetClipRect(device_.renderer(), &r);
}

}  // namespace pf
