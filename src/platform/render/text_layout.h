#pragma once
// Splitting text into lines: at every "\n", and when a width is given, at
// the last break that still fits: after spaces for Latin text, between any
// two CJK characters. A word wider than a whole line is cut between
// characters. Spaces at the end of a broken line are dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/text.h"

namespace pf {

using LineMeasure = std::function<float(std::string_view)>;

// maxWidth <= 0: only "\n" breaks lines.
std::vector<std::string> BreakLines(std::string_view utf8, float maxWidth,
                                    const LineMeasure& width);

// True for the code points of CJK scripts, which break between characters.
bool IsCjk(char32_t codePoint);

struct TextLayout {
  int pixelSize = 0;
  int lineSkip = 0;
  std::vector<std::string> lines;
  std::vector<int> widths;
  Vec2 size;  // the widest line by the lines' total height
};

// The text laid out with the process's font (cached: UI text is laid out
// every frame). Empty when there is no font.
TextLayout LayOutText(std::string_view utf8, const TextStyle& style, float maxWidth);

// The font pixel size of a style's fontSize.
int FontPixelSize(float fontSize);

}  // namespace pf
