/*
 * Makes the corner textures and caches them. On a miss Get samples how much of each pixel the disc
 * covers, scales that by the colour's alpha and uploads the result. A failure is cached as an
 * empty entry, so it is not retried while that entry stays.
 */
#include "platform/render/rounded_corners.h"

#include <algorithm>

namespace pf {
namespace {

constexpr int kSamples = 4;  // per axis and pixel

// The part of the pixel (x, y) inside the disc of radius r centred at (r, r).
float Coverage(int x, int y, int r) {
  // For radius 1 and pixel (0, 0), 13 of the 16 sample points lie in the disc: 0.8125, which Get
  // rounds to a coverage of 207 out of 255.
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      float dx = r - (x + (sx + 0.5f) / kSamples);
      float dy = r - (y + (sy + 0.5f) / kSamples);
      if (dx * dx + dy * dy <= static_cast<float>(r) * r) ++inside;
    }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

std::uint32_t PackRgba(SDL_Color c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

const SizedTexture* RoundedCorners::Get(int radius, SDL_Color color, int corner) {
  // Clamped before the key is built, so out-of-range radii share the entry of the nearest valid
  // one.
  radius = std::clamp(radius, 1, 1024);
  Key key{radius, PackRgba(color), corner};
  if (SizedTexture* found = cache_.Find(key)) return found->texture ? found : nullptr;
  SizedTexture made;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface) {
    // The corner number is read as SDL's flip bits, so 3 mirrors both ways.
    const bool mirrorX = corner & SDL_FLIP_HORIZONTAL, mirrorY = corner & SDL_FLIP_VERTICAL;
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < radius; ++y) {
      auto* px = reinterpret_cast<Uint32*>(rows + y * surface->pitch);
      for (int x = 0; x < radius; ++x) {
        // A white disc's coverage as alpha, then the colour as SDL modulates.
        auto coverage = static_cast<Uint32>(
            Coverage(mirrorX ? radius - 1 - x : x, mirrorY ? radius - 1 - y : y, radius) * 255.0f +
            0.5f);
        // Coverage 207 with a colour alpha of 128 gives 103. The colour channels stay
        // unmultiplied, as SDL's blend mode expects.
        Uint32 alpha = coverage * color.a / 255;
        px[x] = (alpha << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
      }
    }
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  }
  if (made.texture) {
    made.width = made.height = radius;
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
  }
  SizedTexture& kept = cache_.Insert(key, std::move(made));
  return kept.texture ? &kept : nullptr;
}

}  // namespace pf
