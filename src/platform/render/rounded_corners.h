#pragma once
// White quarter discs with smoothed edges, one texture per radius, for the
// corners of rounded rectangles. The disc's centre is the texture's
// lower-right corner, so it fits an upper-left corner as drawn.
#include "platform/render/lru_cache.h"
#include "platform/render/sdl_handles.h"

namespace pf {

class RoundedCorners {
 public:
  explicit RoundedCorners(SDL_Renderer* renderer) : renderer_(renderer) {}
  // nullptr when the texture cannot be made; radius in 1..1024.
  SDL_Texture* Get(int radius);

 private:
  SDL_Renderer* renderer_;
  LruCache<int, TexturePtr> cache_{32};
};

}  // namespace pf
