/*
 * Turns sprites into textures in cached steps. Raster yields a sprite's ARGB8888 pixels, and
 * GetSliced stretches nine pieces of them to the final size, multiplies the tint in and uploads
 * the result; GetSized is the same with only the middle piece filled. Get instead uploads the
 * raster untinted at its own size and leaves scaling to the draw. The raster width ties the caches
 * together: 0 for bitmaps, a stepped width for SVGs.
 */
#include "platform/render/sprite_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render/sprite_pixels.h"

namespace pf {
namespace {

constexpr int kMaxRasterWidth = 4096;

std::uint32_t PackRgba(SDL_Color c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

// The tint multiplied into every pixel as SDL's own blitters modulate
// (channel * tint / 255); true when every pixel is then fully opaque.
bool Tint(SDL_Surface& surface, SDL_Color tint) {
  bool opaque = true;
  // A white, opaque tint changes nothing, so the pixels are not rewritten, but the loop still runs
  // to learn whether they are all opaque.
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  for (int y = 0; y < surface.h; ++y) {
    auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      Uint32 p = px[x];  // ARGB8888
      Uint32 a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (!plain) {
        // The division rounds down: 200 with a tint of 128 gives 100. Any tint alpha below 255
        // therefore makes the whole result count as not opaque.
        a = a * tint.a / 255;
        r = r * tint.r / 255;
        g = g * tint.g / 255;
        b = b * tint.b / 255;
        px[x] = (a << 24) | (r << 16) | (g << 8) | b;
      }
      opaque = opaque && a == 255;
    }
  }
  return opaque;
}

// One piece of the source stretched over one piece of the destination, as
// the software renderer stretches a scaled copy (bilinear, same format).
void StretchPiece(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to) {
  // Empty pieces are normal: GetSized passes eight of them.
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  if (from.w == to.w && from.h == to.h) {
    // SDL_BlitSurface writes the clipped rectangle back, so it gets a copy of the const one. Equal
    // sizes are copied exactly, without filtering.
    SDL_Rect at = to;
    SDL_BlitSurface(src, &from, dst, &at);
    return;
  }
  SDL_SoftStretchLinear(src, &from, dst, &to);
}

}  // namespace

int SvgRasterWidth(float pixels) {
  // The small subtraction absorbs float error: 100.0004 gives 100 rather than 101.
  int exact = static_cast<int>(std::ceil(pixels - 1e-3f));
  exact = std::clamp(exact, 1, kMaxRasterWidth);
  if (exact <= 32) return exact;
  // Larger widths round up to a step so that nearby sizes share one raster while a picture grows
  // or shrinks. For 100 the step is 8 and the result 104.
  int step = 1;
  while (step * 16 <= exact) step *= 2;  // 32..63 -> 4, 64..127 -> 8, ...
  return std::min(kMaxRasterWidth, (exact + step - 1) / step * step);
}

int SpriteTextures::RasterWidthFor(const Sprite& sprite, float drawnWidth, float drawnHeight) {
  // A bitmap has a single raster whatever size it is drawn at, so 0 gives it a single key.
  if (!sprite.isVector()) return 0;
  Vec2 native = sprite.nativeSize();
  // Fit the larger of both stretches, so neither direction is upscaled.
  float scale = std::max(std::abs(drawnWidth) / native.x, std::abs(drawnHeight) / native.y);
  // A 100 by 50 picture drawn at 50 by 50 needs scale 1 for its height, so it is rasterised for
  // width 100, stepped up to 104.
  return SvgRasterWidth(native.x * scale);
}

SDL_Surface* SpriteTextures::Raster(const Sprite& sprite, int rasterWidth) {
  RasterKey key{sprite.id(), rasterWidth};
  if (SurfacePtr* found = rasters_.Find(key)) return found->get();
  SurfacePtr raster = sprite.isVector() ? SpritePixels::Rasterise(sprite, rasterWidth) : nullptr;
  SDL_Surface* source = sprite.isVector() ? raster.get() : SpritePixels::Bitmap(sprite);
  SurfacePtr argb;
  // The conversion makes a new surface, so the cache owns its pixels even when the source is the
  // sprite's own bitmap.
  if (source) argb.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
  if (argb) SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);  // pieces are copied
  // A failure is kept too (as nullptr), so that it is not retried every frame.
  return rasters_.Insert(key, std::move(argb)).get();
}

bool SpriteTextures::RasterSize(const Sprite& sprite, int rasterWidth, int& width, int& height) {
  SDL_Surface* raster = Raster(sprite, rasterWidth);
  // On failure width and height are left as they were.
  if (!raster) return false;
  width = raster->w;
  height = raster->h;
  return true;
}

const SizedTexture* SpriteTextures::GetSized(const Sprite& sprite, int width, int height,
                                             SDL_Color tint) {
  if (width <= 0 || height <= 0) return nullptr;
  int rasterWidth = RasterWidthFor(sprite, static_cast<float>(width), static_cast<float>(height));
  SDL_Surface* raster = Raster(sprite, rasterWidth);
  if (!raster) return nullptr;
  Slices plain;
  // The four edges per axis bound three pieces. Repeating the first and last edge empties the
  // outer ones, leaving the whole raster to stretch over the whole target.
  plain.srcX = {0, 0, raster->w, raster->w};
  plain.srcY = {0, 0, raster->h, raster->h};
  plain.dstX = {0, 0, width, width};
  plain.dstY = {0, 0, height, height};
  return GetSliced(sprite, rasterWidth, plain, tint);
}

const SizedTexture* SpriteTextures::GetSliced(const Sprite& sprite, int rasterWidth,
                                              const Slices& slices, SDL_Color tint) {
  // Slices and tint are part of the key, so each size, layout and colour has a texture of its own.
  SizedKey key{sprite.id(), rasterWidth, slices, PackRgba(tint)};
  if (SizedTexture* found = sized_.Find(key)) return found->texture ? found : nullptr;
  SizedTexture made;
  SDL_Surface* raster = Raster(sprite, rasterWidth);
  // The last edge on each axis is also the size of the finished texture.
  const int width = slices.dstX[3], height = slices.dstY[3];
  SurfacePtr out;
  if (raster && width > 0 && height > 0)
    out.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (out) {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        StretchPiece(
            raster,
            SDL_Rect{slices.srcX[col], slices.srcY[row], slices.srcX[col + 1] - slices.srcX[col],
                     slices.srcY[row + 1] - slices.srcY[row]},
            out.get(),
            SDL_Rect{slices.dstX[col], slices.dstY[row], slices.dstX[col + 1] - slices.dstX[col],
                     slices.dstY[row + 1] - slices.dstY[row]});
    // Tinting comes after stretching, so opacity is judged on the final pixels. The flag lets the
    // device copy without blending.
    made.opaque = Tint(*out, tint);
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_, out.get()));
  }
  if (made.texture) {
    ++made_;
    made.width = width;
    made.height = height;
    SDL_SetTextureBlendMode(made.texture.get(),
                            made.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
  } else if (raster) {
    LogError("cannot make a texture of " + sprite.name() + ": " + SDL_GetError());
  }
  // Failures are stored as well, so the same request returns null without another attempt while
  // the entry stays.
  SizedTexture& kept = sized_.Insert(std::move(key), std::move(made));
  return kept.texture ? &kept : nullptr;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, float drawnWidth, float drawnHeight) {
  RasterKey key{sprite.id(), RasterWidthFor(sprite, drawnWidth, drawnHeight)};
  // The stepped raster width is the key, so many drawn sizes share one texture; a stored failure
  // comes back as null.
  if (TexturePtr* found = plain_.Find(key)) return found->get();
  TexturePtr texture;
  if (SDL_Surface* raster = Raster(sprite, key.second)) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, raster));
    if (texture) {
      ++made_;
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    } else {
      LogError("cannot make a texture of " + sprite.name() + ": " + SDL_GetError());
    }
  }
  return plain_.Insert(key, std::move(texture)).get();
}

}  // namespace pf
