#pragma once
// Textures of sprites for one renderer. An SVG is rasterised at the size it
// is drawn, rounded up to a few steps per octave so that an animated scale
// does not rasterise every frame. What is drawn is a texture made for the
// exact pixel size and tint of the draw: the software renderer then copies
// it pixel for pixel, instead of stretching and tinting the picture again
// on every frame through temporary surfaces.
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "platform/render.h"
#include "platform/render/lru_cache.h"
#include "platform/render/sdl_handles.h"

namespace pf {

// The width an SVG is rasterised at to be drawn `pixels` wide: exact up to
// 32, above that rounded up to a multiple of an eighth of the octave.
int SvgRasterWidth(float pixels);

// A texture made for one size and tint, with what the drawing needs to know.
struct SizedTexture {
  TexturePtr texture;
  int width = 0, height = 0;
  bool opaque = false;  // every pixel at full alpha: copied without blending
};

// A nine-slice layout: the source columns and rows in raster pixels, the
// drawn ones in pixels from the drawn rectangle's corner (both ascending,
// first 0, last the whole size). A plain picture has empty borders.
struct Slices {
  std::array<int, 4> srcX{}, srcY{}, dstX{}, dstY{};
  bool operator==(const Slices&) const = default;
  auto Tie() const { return std::tie(srcX, srcY, dstX, dstY); }
};

class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The picture stretched to width x height pixels with the tint multiplied
  // in; nullptr when it cannot be made (logged once per size).
  const SizedTexture* GetSized(const Sprite& sprite, int width, int height, SDL_Color tint);
  // A nine-slice picture laid out over the slices' drawn size, the source
  // rasterised to draw it at rasterWidth pixels wide.
  const SizedTexture* GetSliced(const Sprite& sprite, int rasterWidth, const Slices& slices,
                                SDL_Color tint);
  // The picture's own raster for drawing at drawnWidth x drawnHeight (a
  // band's tiles, which are drawn as geometry); nullptr when it cannot be made.
  SDL_Texture* Get(const Sprite& sprite, float drawnWidth, float drawnHeight);
  // The pixel size of the sprite's raster at rasterWidth; false when it cannot be made.
  bool RasterSize(const Sprite& sprite, int rasterWidth, int& width, int& height);
  // The raster width a sprite is made at for a drawn size (0 for a bitmap).
  static int RasterWidthFor(const Sprite& sprite, float drawnWidth, float drawnHeight);
  std::size_t texturesMade() const { return made_; }

 private:
  using RasterKey = std::pair<std::uint64_t, int>;  // sprite, raster width (0: bitmap)
  using SizedKey = std::tuple<std::uint64_t, int, Slices, std::uint32_t>;
  SDL_Surface* Raster(const Sprite& sprite, int rasterWidth);

  SDL_Renderer* renderer_;
  LruCache<RasterKey, SurfacePtr> rasters_{128};
  LruCache<RasterKey, TexturePtr> plain_{64};
  LruCache<SizedKey, SizedTexture> sized_{768};
  std::size_t made_ = 0;
};

}  // namespace pf
