/*
 * Draws a sprite centred on its object's drawn position, sized by its world size, scale and the
 * camera. Anything under half a pixel or wholly off screen is skipped before a texture is asked
 * for. The texture comes already tinted and at its final size, so the copy needs no scaling.
 */
#include <algorithm>
#include <cmath>

#include "platform/component_registry.h"
#include "platform/render.h"
#include "platform/render/render_device.h"

namespace pf {

void SpriteRenderer::Draw(RenderDevice& device, const Camera& camera) const {
  if (!sprite) return;
  Vec3 scale = gameObject().lossyScale();
  Vec2 world = sprite->worldSize();
  float ppu = camera.pixelsPerUnit();
  float w = world.x * std::abs(scale.x) * ppu;
  float h = world.y * std::abs(scale.y) * ppu;
  if (w < 0.5f || h < 0.5f) return;
  Vec3 centre = camera.WorldToScreenPoint(DrawPosition());
  Vec2 screen = device.outputSize();
  // Half the diagonal: a 30 by 40 picture reaches 25 pixels from its centre at any angle.
  float reach = std::hypot(w, h) / 2;  // covers any rotation
  if (centre.x + reach < 0 || centre.x - reach > screen.x || centre.y + reach < 0 ||
      centre.y - reach > screen.y)
    return;

  SDL_FRect dst{centre.x - w / 2, device.FlipY(centre.y) - h / 2, w, h};
  // Made at the whole pixels the software renderer cuts the size down to.
  const SizedTexture* texture =
      device.sprites().GetSized(*sprite, std::max(1, static_cast<int>(w)),
                                std::max(1, static_cast<int>(h)), ToSdlColor(color));
  if (!texture) return;
  // Taking the texture's whole size, 30 for a width of 30.7, keeps the copy pixel for pixel.
  dst.w = static_cast<float>(texture->width);
  dst.h = static_cast<float>(texture->height);
  // A negative scale mirrors the picture, as a flip does.
  bool mirrorX = flipX != (scale.x < 0);
  // Comparing with != lets a flip and a negative scale cancel each other out.
  bool mirrorY = flipY != (scale.y < 0);
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  // The angle is negated because SDL turns clockwise with y pointing down.
  device.Copy(texture->texture.get(), dst, texture->opaque, -gameObject().rotation(), nullptr,
              static_cast<SDL_RendererFlip>(flip));
}

PF_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace pf
