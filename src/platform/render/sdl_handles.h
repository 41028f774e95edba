#pragma once
// Owning handles for SDL objects, so that every early return frees them.
#include <SDL2/SDL.h>

#include <memory>

#include "platform/math.h"

namespace pf {

struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Colour channels 0..1 as bytes, out-of-range values clamped.
inline SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
  };
  return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Multiplies the texture's colours and alpha by the tint. Textures are
// shared, so every draw sets its own.
inline void TintTexture(SDL_Texture* texture, Color tint) {
  SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace pf
