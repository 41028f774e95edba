/*
 * Draws a text block with an optional blinking caret and picks its font size. Draw takes the
 * placement in window pixels, asks DrawnFontSize for a size, builds the style through StyleAt and
 * paints inside a clip if the text is to be truncated. Best fit searches by measuring, so its
 * result is cached with the inputs it came from.
 */
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pf {
namespace {

// Anchors count in rows of three, so the remainder is the column and the quotient the row: 5 gives
// Right here and Middle in VerticalOf.
HAlign HorizontalOf(TextAnchor a) {
  static constexpr HAlign kH[] = {HAlign::Left, HAlign::Center, HAlign::Right};
  return kH[static_cast<int>(a) % 3];
}

VAlign VerticalOf(TextAnchor a) {
  static constexpr VAlign kV[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
  return kV[std::clamp(static_cast<int>(a) / 3, 0, 2)];
}

constexpr float kCaretBlinkSeconds = 0.5f;

}  // namespace

int BestFitFontSize(int fontSize, int minFontSize, Vec2 box,
                    const std::function<Vec2(int)>& measure) {
  int smallest = std::max(minFontSize, 1);
  auto fits = [&](int size) {
    Vec2 laidOut = measure(size);
    return laidOut.x <= box.x && laidOut.y <= box.y;
  };
  // A fontSize at or below the floor is returned unmeasured, so the floor never enlarges text.
  if (fontSize <= smallest || fits(fontSize)) return fontSize;
  // The laid-out size grows with the font size, so halve the range: the
  // answer lies in [low, high], and low is the floor when nothing fits.
  int low = smallest, high = fontSize - 1;
  while (low < high) {
    // Rounds up so that the range always shrinks: with low 10 and high 11, rounding down would try
    // 10 and, if it fits, repeat forever.
    int middle = (low + high + 1) / 2;
    if (fits(middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

TextStyle Text::StyleAt(float pixelsPerUnit, int size) const {
  TextStyle style;
  style.fontSize = static_cast<float>(size) * pixelsPerUnit;
  style.align = HorizontalOf(alignment);
  style.valign = VerticalOf(alignment);
  style.wrap = wrap;
  style.bold = bold;
  return style;
}

int Text::DrawnFontSize(const ScreenRect& rect, float pixelsPerUnit) const {
  if (!bestFit) return fontSize;
  // Holds the rectangle's size but not its position, so text that only moves is not measured
  // again.
  FitKey key{text, rect.w, rect.h, pixelsPerUnit, fontSize, minFontSize, bold, wrap};
  if (key == fitKey_) return fitted_;
  // Fitted in window pixels, at the size the font is really opened at.
  fitted_ = BestFitFontSize(fontSize, minFontSize, {rect.w, rect.h}, [&](int size) {
    return MeasureText(text, StyleAt(pixelsPerUnit, size), rect.w);
  });
  fitKey_ = std::move(key);
  return fitted_;
}

void Text::Draw(Painter& painter, float groupAlpha) const {
  Placement place = Place();
  TextStyle style = StyleAt(place.pixelsPerUnit, DrawnFontSize(place.rect, place.pixelsPerUnit));
  style.color = DrawColor(groupAlpha);
  if (place.rect.w <= 0 || place.rect.h <= 0 || style.color.a <= 0 || style.fontSize <= 0) return;
  bool clip = overflow == TextOverflow::Truncate;
  if (clip) painter.PushClip(place.rect);
  if (!text.empty()) painter.DrawText(text, style, place.rect);
  // On for the first half of each second: lit at 3.2 s, dark at 3.7 s. Empty text still gets its
  // caret.
  bool blinkOn = std::fmod(RealTimeSinceStart(), 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (caretVisible_ && blinkOn) DrawCaret(painter, place.rect, style);
  if (clip) painter.PopClip();
}

// After the last character of the last line (a lone line for wrapped text:
// where a wrapped paragraph breaks is the text layout's business).
void Text::DrawCaret(Painter& painter, const ScreenRect& rect, const TextStyle& style) const {
  TextStyle oneLine = style;
  oneLine.wrap = false;
  std::string_view all = text;
  std::size_t newline = all.rfind('\n');
  std::string_view last = newline == std::string_view::npos ? all : all.substr(newline + 1);
  float lineWidth = std::min(painter.MeasureText(last, oneLine).x, rect.w);
  float lineHeight = std::max(painter.MeasureText(" ", oneLine).y, style.fontSize);
  // Empty text still counts as one line high, which gives the caret a place.
  float blockHeight = std::max(painter.MeasureText(all, style, rect.w).y, lineHeight);

  float x = rect.x + lineWidth;
  // A centred line of 80 in a width of 200 ends at (200 + 80) / 2 = 140.
  if (style.align == HAlign::Center) x = rect.x + (rect.w + lineWidth) / 2;
  if (style.align == HAlign::Right) x = rect.x + rect.w;
  float top = rect.y + rect.h;
  if (style.valign == VAlign::Middle) top = rect.y + (rect.h + blockHeight) / 2;
  if (style.valign == VAlign::Bottom) top = rect.y + blockHeight;
  float width = std::max(2.0f, style.fontSize * 0.08f);
  // y points up, so top - blockHeight is the bottom of the block and the caret stands on its last
  // line.
  painter.FillRect(ScreenRect{x, top - blockHeight, width, lineHeight}, style.color);
}

// Measures at one pixel per unit, hence in layout units, and at the full fontSize even with best
// fit on. Only wrapped text is held to the current width.
Vec2 Text::PreferredSize() const {
  RectTransform* rect = rectTransform();
  float width = wrap && rect ? rect->rect().width : 0;
  return MeasureText(text, StyleAt(1, fontSize), width);
}

PF_REGISTER_COMPONENT(Text)

}  // namespace pf
