#pragma once
// Textures of sprites for one renderer. A bitmap becomes one texture; an SVG
// is rasterised at the size it is drawn, rounded up to a few steps per
// octave so that an animated scale does not rasterise every frame.
#include <cstdint>
#include <utility>

#include "platform/render.h"
#include "platform/render/lru_cache.h"
#include "platform/render/sdl_handles.h"

namespace pf {

// The width an SVG is rasterised at to be drawn `pixels` wide: exact up to
// 32, above that rounded up to a multiple of an eighth of the octave.
int SvgRasterWidth(float pixels);

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A texture fit to draw the sprite at drawnWidth x drawnHeight pixels;
  // nullptr when it cannot be made (logged once per size).
  SDL_Texture* Get(const Sprite& sprite, float drawnWidth, float drawnHeight);
  std::size_t texturesMade() const { return made_; }

 private:
  using Key = std::pair<std::uint64_t, int>;  // sprite, raster width (0: bitmap)
  SDL_Renderer* renderer_;
  LruCache<Key, TexturePtr> cache_{512};
  std::size_t made_ = 0;
};

}  // namespace pf
