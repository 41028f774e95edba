#pragma once
// The pixels behind a Sprite, for the texture caches and the window icon.
#include "platform/render.h"
#include "platform/render/sdl_handles.h"

namespace pf {

class SpritePixels {
 public:
  // The bitmap of a PNG/JPEG sprite (nullptr for SVG); owned by the sprite.
  static SDL_Surface* Bitmap(const Sprite& sprite) { return sprite.bitmap_.get(); }
  // An SVG sprite rasterised `width` pixels wide, its height following the
  // picture's proportions; nullptr and an error line on failure.
  static SurfacePtr Rasterise(const Sprite& sprite, int width);
  // Any sprite as a surface of at least this width (the window icon).
  static SurfacePtr ToSurface(const Sprite& sprite, int width);
};

}  // namespace pf
