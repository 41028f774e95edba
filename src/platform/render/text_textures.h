#pragma once
// Textures of single text lines for one renderer, made again only when the
// line, its size, weight or colour changes (alpha is applied at drawing, so a
// fade costs nothing); at most a few hundred are kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/math.h"
#include "platform/render/lru_cache.h"
#include "platform/render/sdl_handles.h"

namespace pf {

struct LineTexture {
  TexturePtr texture;
  int width = 0, height = 0;
};

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // nullptr for an empty line, without a font, or when rendering failed.
  // The texture's alpha is set to color's for the draw that follows.
  const LineTexture* Get(std::string_view line, int pixelSize, bool bold, Color color);
  std::size_t texturesMade() const { return made_; }

 private:
  using Key = std::tuple<std::string, int, bool, std::uint32_t, int>;
  SDL_Renderer* renderer_;
  LruCache<Key, LineTexture> cache_{384};
  std::size_t made_ = 0;
};

}  // namespace pf
