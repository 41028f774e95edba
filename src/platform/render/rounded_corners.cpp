#include "platform/render/rounded_corners.h"

#include <algorithm>

namespace pf {
namespace {

constexpr int kSamples = 4;  // per axis and pixel

// The part of the pixel (x, y) inside the disc of radius r centred at (r, r).
float Coverage(int x, int y, int r) {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      float dx = r - (x + (sx + 0.5f) / kSamples);
      float dy = r - (y + (sy + 0.5f) / kSamples);
      if (dx * dx + dy * dy <= static_cast<float>(r) * r) ++inside;
    }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

}  // namespace

SDL_Texture* RoundedCorners::Get(int radius) {
  radius = std::clamp(radius, 1, 1024);
  if (TexturePtr* found = cache_.Find(radius)) return found->get();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_RGBA32));
  TexturePtr texture;
  if (surface) {
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < radius; ++y) {
      auto* px = reinterpret_cast<Uint32*>(rows + y * surface->pitch);
      for (int x = 0; x < radius; ++x) {
        auto alpha = static_cast<Uint8>(Coverage(x, y, radius) * 255.0f + 0.5f);
        px[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
      }
    }
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return cache_.Insert(radius, std::move(texture)).get();
}

}  // namespace pf
