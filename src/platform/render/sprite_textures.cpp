#include "platform/render/sprite_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render/sprite_pixels.h"

namespace pf {
namespace {

constexpr int kMaxRasterWidth = 4096;

TexturePtr MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
  if (!texture) {
    LogError("cannot make a texture of " + name + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

int SvgRasterWidth(float pixels) {
  int exact = static_cast<int>(std::ceil(pixels - 1e-3f));
  exact = std::clamp(exact, 1, kMaxRasterWidth);
  if (exact <= 32) return exact;
  int step = 1;
  while (step * 16 <= exact) step *= 2;  // 32..63 -> 4, 64..127 -> 8, ...
  return std::min(kMaxRasterWidth, (exact + step - 1) / step * step);
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, float drawnWidth, float drawnHeight) {
  Vec2 native = sprite.nativeSize();
  int width = 0;
  if (sprite.isVector()) {
    // Fit the larger of both stretches, so neither direction is upscaled.
    float scale = std::max(std::abs(drawnWidth) / native.x, std::abs(drawnHeight) / native.y);
    width = SvgRasterWidth(native.x * scale);
  }
  Key key{sprite.id(), width};
  if (TexturePtr* found = cache_.Find(key)) return found->get();

  TexturePtr texture;
  if (sprite.isVector()) {
    if (SurfacePtr raster = SpritePixels::Rasterise(sprite, width))
      texture = MakeTexture(renderer_, raster.get(), sprite.name());
  } else {
    texture = MakeTexture(renderer_, SpritePixels::Bitmap(sprite), sprite.name());
  }
  if (texture) ++made_;
  // A failure is kept too (as nullptr), so that it is not retried every frame.
  return cache_.Insert(key, std::move(texture)).get();
}

}  // namespace pf
