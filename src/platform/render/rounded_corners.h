#pragma once
// Quarter discs with smoothed edges in one colour, for the corners of
// rounded rectangles: one texture per radius, colour and corner, so that a
// corner is copied pixel for pixel rather than tinted and mirrored at every
// draw. Corner 0 is the upper-left one (the disc's centre at the texture's
// lower-right corner); 1, 2 and 3 are it mirrored left-right, upside down
// and both (as SDL_FLIP_HORIZONTAL, _VERTICAL and both).
#include <cstdint>
#include <tuple>

#include "platform/render/lru_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sprite_textures.h"

namespace pf {

class RoundedCorners {
 public:
  explicit RoundedCorners(SDL_Renderer* renderer) : renderer_(renderer) {}
  // nullptr when the texture cannot be made; radius in 1..1024.
  const SizedTexture* Get(int radius, SDL_Color color, int corner);

 private:
  using Key = std::tuple<int, std::uint32_t, int>;
  SDL_Renderer* renderer_;
  LruCache<Key, SizedTexture> cache_{128};
};

}  // namespace pf
