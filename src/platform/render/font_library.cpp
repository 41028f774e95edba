/*
 * Turns a pixel size and weight into an open font. Get looks in the cache first, then has Face
 * settle which file serves the weight, opens it and stores the result; the measuring methods go
 * through Get too. Choosing an override discards fonts and lookups alike and raises the
 * generation.
 */
#include "platform/render/font_library.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace pf {
namespace {

constexpr int kMaxPixelSize = 512;

bool EnsureTtf() {
  if (TTF_WasInit() || TTF_Init() == 0) return true;
  LogError(std::string("cannot start the font engine: ") + TTF_GetError());
  return false;
}

}  // namespace

std::optional<FontFace> MatchFont(const char* pattern) {
#ifdef __EMSCRIPTEN__
  // The page brings its font and the web host names it; there is no fontconfig.
  (void)pattern;
  return std::nullopt;
#else
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<FontFace> face;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, wanted, &result);
    FcChar8* file = nullptr;
    int index = 0;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      // The file string belongs to the found pattern, so it is copied into the path before that
      // pattern is destroyed below.
      face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return face;
#endif
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

void FontLibrary::SetOverride(const std::filesystem::path& file) {
  override_ = file.empty() ? std::nullopt : std::optional(file);
  Forget();
}

void FontLibrary::Forget() {
  fonts_.Clear();
  regular_.reset();
  bold_.reset();
  reportedMissing_ = false;
  ++generation_;
}

const std::optional<FontFace>& FontLibrary::Face(bool bold) {
  auto& slot = bold ? bold_ : regular_;
  // A filled slot may itself hold no face: a failed lookup is remembered too, and fontconfig is
  // not asked again until Forget.
  if (slot) return *slot;
  if (override_) {
    slot = FontFace{*override_, 0, bold};
  } else {
    auto face = MatchFont(bold ? "Noto Sans CJK SC:style=Bold" : "Noto Sans CJK SC:style=Regular");
    if (!face && bold) {
      // This is a copy, so the flag set next leaves the regular face in its own slot untouched.
      face = Face(false);
      if (face) face->synthesiseBold = true;
    }
    slot = face;
  }
  return *slot;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  // Clamping before the key is built lets sizes 600 and 900 share the one entry for 512.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::pair<int, bool> key{pixelSize, bold};
  if (FontPtr* found = fonts_.Find(key)) return found->get();
  // After one failed open no other size or weight is tried until an override is set; fonts already
  // cached are still found above.
  if (reportedMissing_ || !EnsureTtf()) return nullptr;
  const auto& face = Face(bold);
  FontPtr font;
  if (face) font.reset(TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index));
  if (!font) {
    // Text is then simply not drawn; one line says why.
    LogError("no font for text: " + (face ? face->file.string() + ": " + TTF_GetError()
                                          : std::string("fontconfig knows no Noto Sans CJK")));
    reportedMissing_ = true;
    return nullptr;
  }
  if (face->synthesiseBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  // The cache keeps ownership and closes the least recently used font once it exceeds 32, so the
  // pointer must not be held across later calls that may open another.
  return fonts_.Insert(key, std::move(font)).get();
}

bool FontLibrary::Available() { return Get(16, false) != nullptr; }

int FontLibrary::LineWidth(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  if (!font || utf8.empty()) return 0;
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which SDL_ttf relies on.
  std::string line(utf8);
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace pf
