#pragma once
// Text: one font family that covers Latin and CJK (Noto Sans CJK SC, found
// through fontconfig, or the file given with --font), in any pixel size,
// regular or bold. Lines break at "\n" and, when wrapping, by width: Latin
// text at spaces (a word wider than the line is cut), CJK between any two
// characters. When no font can be opened, one error line is logged and text
// measures as zero and is not drawn.
#include <filesystem>
#include <string_view>

#include "platform/math.h"

namespace pf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 24;  // pixels per em
  Color color{1, 1, 1, 1};
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;  // break lines to the width of the rectangle
  bool bold = false;
};

// Uses this font file for every style instead of asking fontconfig (bold is
// then synthesised); an empty path goes back to fontconfig.
void SetFontFile(const std::filesystem::path& file);

// True when some font could be opened (the first call looks for it).
bool FontAvailable();

// The size of the text laid out in this style; maxWidth limits lines only
// when style.wrap is set (<= 0: no limit).
Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0);

}  // namespace pf
