#pragma once
// The process's fonts: found once (the --font file, else fontconfig's match
// for Noto Sans CJK SC), opened per pixel size and weight and kept.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/render/lru_cache.h"

namespace pf {

struct FontFace {
  std::filesystem::path file;
  long index = 0;  // the face inside a collection (.ttc)
  bool synthesiseBold = false;
};

// fontconfig's file and face for a pattern such as "Noto Sans CJK SC:style=Bold".
std::optional<FontFace> MatchFont(const char* pattern);

class FontLibrary {
 public:
  static FontLibrary& Instance();

  void SetOverride(const std::filesystem::path& file);
  // The font at this pixel size, or nullptr when none can be opened (said once).
  TTF_Font* Get(int pixelSize, bool bold);
  bool Available();

  // Pixels of one line laid out in the font; 0 without a font.
  int LineWidth(std::string_view utf8, int pixelSize, bool bold);
  int LineSkip(int pixelSize, bool bold);
  // Changes whenever another font file is chosen (keys of layout caches).
  int generation() const { return generation_; }

 private:
  struct FontClose {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontClose>;

  const std::optional<FontFace>& Face(bool bold);
  void Forget();

  std::optional<std::filesystem::path> override_;
  std::optional<std::optional<FontFace>> regular_, bold_;  // outer: looked up yet
  bool reportedMissing_ = false;
  int generation_ = 0;
  LruCache<std::pair<int, bool>, FontPtr> fonts_{32};
};

}  // namespace pf
