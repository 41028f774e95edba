#include <cmath>

#include "platform/component_registry.h"
#include "platform/render.h"
#include "platform/render/render_device.h"
#include "platform/render/text_layout.h"

namespace pf {
namespace {

// 0, 1, 2: left, centre, right (or top, middle, bottom) of the block.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

void TextMesh::Draw(RenderDevice& device, const Camera& camera) const {
  if (text.empty()) return;
  Vec3 scale = gameObject().lossyScale();
  float emWorld = static_cast<float>(fontSize) * characterSize / 10 * std::abs(scale.y);
  TextStyle style;
  style.fontSize = emWorld * camera.pixelsPerUnit();
  style.color = color;
  style.bold = bold;
  TextLayout layout = LayOutText(text, style, 0);
  if (layout.lines.empty()) return;

  // The font is sized by the y scale; a different x scale stretches it.
  float stretchX = std::abs(scale.y) > 1e-6f ? std::abs(scale.x / scale.y) : 1;
  float blockW = layout.size.x * stretchX, blockH = layout.size.y;
  int column = Column(anchor), row = Row(anchor);
  Vec3 anchorScreen = camera.WorldToScreenPoint(DrawPosition());
  float ax = anchorScreen.x, ay = device.FlipY(anchorScreen.y);
  float left = ax - blockW * static_cast<float>(column) / 2;
  float top = ay - blockH * static_cast<float>(row) / 2;
  double angle = -gameObject().rotation();

  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const LineTexture* line = device.texts().Get(layout.lines[i], layout.pixelSize, bold, color);
    if (!line) continue;
    float lineW = static_cast<float>(line->width) * stretchX;
    float x = left + (blockW - lineW) * static_cast<float>(column) / 2;
    float y = top + static_cast<float>(i) * layout.lineSkip;
    if (angle == 0) {  // whole pixels keep upright glyphs sharp
      x = std::round(x);
      y = std::round(y);
    }
    SDL_FRect dst{x, y, lineW, static_cast<float>(line->height)};
    SDL_FPoint pivot{ax - x, ay - y};  // turn the whole block about its anchor
    device.Copy(line->texture.get(), dst, false, angle, &pivot);
  }
}

PF_REGISTER_COMPONENT(TextMesh)

}  // namespace pf
