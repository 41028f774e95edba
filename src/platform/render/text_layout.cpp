/*
 * Turns a string into lines with their pixel widths and total size. LayOutText first looks the
 * request up in a cache; on a miss BreakLines splits the text at newlines, and WrapParagraph fills
 * each line greedily with the pieces from BreakUnits, handing a word wider than a line to CutWord.
 * Widths are asked for through a callback, so the breaking itself knows nothing of fonts. The
 * cache key carries the font generation, so a layout made under another generation is not found.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/font_library.h"
#include "platform/render/lru_cache.h"

namespace pf {
namespace {

// The length in bytes of the UTF-8 sequence that starts at s[i] (1 for a
// stray byte, so that broken text still advances).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
  // A sequence cut off by the end of the text is shortened, which keeps DecodeAt within the
  // string.
  return std::min(n, s.size() - i);
}

char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t len) {
  auto c = static_cast<unsigned char>(s[i]);
  if (len == 1) return c;
  // The mask drops the length bits of the lead byte: for E4 B8 AD, len 3 gives 0x7F >> 3 = 0x0F,
  // so cp goes 0x4, 0x138, 0x4E2D.
  char32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// Pieces between break opportunities: a run of spaces, a Latin word, or
// one CJK character.
std::vector<std::string_view> BreakUnits(std::string_view text) {
  std::vector<std::string_view> units;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    std::size_t len = SequenceLength(text, i);
    if (text[i] == ' ') {
      while (i < text.size() && text[i] == ' ') ++i;
    } else if (IsCjk(DecodeAt(text, i, len))) {
      i += len;
    } else {
      while (i < text.size() && text[i] != ' ') {
        std::size_t l = SequenceLength(text, i);
        // A CJK character ends a word without any space. The first character is known not to be
        // one, so i moves on at least once.
        if (IsCjk(DecodeAt(text, i, l))) break;
        i += l;
      }
    }
    units.push_back(text.substr(start, i - start));
  }
  return units;
}

std::string_view TrimTrailingSpaces(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Cuts a word that fits on no line into pieces that each fit (at least one
// character per piece).
void CutWord(std::string_view word, float maxWidth, const LineMeasure& width,
             std::vector<std::string>& lines, std::string& current) {
  std::size_t i = 0;
  while (i < word.size()) {
    std::size_t len = SequenceLength(word, i);
    std::string candidate = current + std::string(word.substr(i, len));
    // After the break the same character is tried again with current empty, where it is taken
    // whatever its width; without that a maxWidth below one character would loop forever.
    if (!current.empty() && width(candidate) > maxWidth) {
      lines.push_back(current);
      current.clear();
      continue;
    }
    current = std::move(candidate);
    i += len;
  }
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const LineMeasure& width,
                   std::vector<std::string>& lines) {
  std::string current;
  // Earlier paragraphs are already in lines, so only growth past this index means that this one
  // has wrapped; the spaces that open a paragraph are kept.
  std::size_t firstLine = lines.size();
  for (std::string_view unit : BreakUnits(paragraph)) {
    bool spaces = unit.front() == ' ';
    // A line that starts at a break does not start with its spaces.
    if (spaces && current.empty() && lines.size() > firstLine) continue;
    std::string candidate = current + std::string(unit);
    if (width(TrimTrailingSpaces(candidate)) <= maxWidth) {
      current = std::move(candidate);
      continue;
    }
    if (spaces) {
      current = std::move(candidate);  // trailing spaces never force a break
      continue;
    }
    // If current holds only spaces, no blank line is emitted: a word that fits replaces them, a
    // longer one is cut starting behind them.
    if (!TrimTrailingSpaces(current).empty()) {
      lines.emplace_back(TrimTrailingSpaces(current));
      current.clear();
    }
    // CutWord leaves the word's last piece in current, so the next unit can continue on that line.
    if (width(unit) <= maxWidth)
      current = std::string(unit);
    else
      CutWord(unit, maxWidth, width, lines, current);
  }
  // Runs for an empty paragraph too, so a blank line in the text keeps its height.
  lines.emplace_back(TrimTrailingSpaces(current));
}

}  // namespace

bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, punctuation, kana, unified ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

std::vector<std::string> BreakLines(std::string_view utf8, float maxWidth,
                                    const LineMeasure& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = utf8.find('\n', start);
    std::string_view paragraph =
        utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Text with "\r\n" line ends leaves a "\r" here that would otherwise be measured and drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (maxWidth > 0)
      WrapParagraph(paragraph, maxWidth, width, lines);
    else
      lines.emplace_back(paragraph);
    if (end == std::string_view::npos) break;
    // After a final "\n" start equals the size, and the next round adds one empty line: "a\n"
    // gives two lines.
    start = end + 1;
  }
  return lines;
}

int FontPixelSize(float fontSize) {
  // A size of 0.4 rounds to 0, for which LayOutText returns no lines.
  return std::clamp(static_cast<int>(std::lround(fontSize)), 0, 512);
}

TextLayout LayOutText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  TextLayout layout;
  layout.pixelSize = FontPixelSize(style.fontSize);
  if (utf8.empty() || layout.pixelSize <= 0) return layout;
  // 0 means no wrapping. Dropping the fraction lets widths of 200.2 and 200.9 share one cache
  // entry.
  float limit = style.wrap && maxWidth > 0 ? std::floor(maxWidth) : 0;
  FontLibrary& fonts = FontLibrary::Instance();
  using Key = std::tuple<std::string, int, bool, float, int>;
  static LruCache<Key, TextLayout> cache(256);
  Key key{std::string(utf8), layout.pixelSize, style.bold, limit, fonts.generation()};
  if (TextLayout* found = cache.Find(key)) return *found;

  // Returned without being cached, so the next call asks for the font again.
  if (!fonts.Get(layout.pixelSize, style.bold)) return layout;
  int px = layout.pixelSize;
  bool bold = style.bold;
  layout.lineSkip = fonts.LineSkip(px, bold);
  layout.lines = BreakLines(utf8, limit, [&](std::string_view line) {
    return static_cast<float>(fonts.LineWidth(line, px, bold));
  });
  int widest = 0;
  for (auto& line : layout.lines) {
    layout.widths.push_back(fonts.LineWidth(line, px, bold));
    widest = std::max(widest, layout.widths.back());
  }
  layout.size = Vec2(static_cast<float>(widest),
                     static_cast<float>(layout.lineSkip * static_cast<int>(layout.lines.size())));
  return cache.Insert(std::move(key), layout);
}

}  // namespace pf
