/*
 * Forwards the font calls to the single FontLibrary instance and measures text by laying it out,
 * sharing LayOutText's cache with drawing.
 */
#include "platform/text.h"

#include "platform/render/font_library.h"
#include "platform/render/text_layout.h"

namespace pf {

void SetFontFile(const std::filesystem::path& file) { FontLibrary::Instance().SetOverride(file); }

bool FontAvailable() { return FontLibrary::Instance().Available(); }

Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  return LayOutText(utf8, style, maxWidth).size;
}

}  // namespace pf
