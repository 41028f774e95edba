/*
 * Renders a line of text on its first request and hands out the same texture afterwards. The key
 * holds what is baked into the pixels and the font generation; alpha is left out and set on the
 * shared texture at every call, so a caller must draw before asking for the same line with another
 * alpha.
 */
#include "platform/render/text_textures.h"

#include "platform/log.h"
#include "platform/render/font_library.h"

namespace pf {
namespace {

std::uint32_t PackRgb(SDL_Color c) {
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// Alpha is applied as the line is drawn, so that fading text is not made again.
const LineTexture* WithAlpha(LineTexture* line, Uint8 alpha) {
  // An entry without a texture is a remembered failure.
  if (!line->texture) return nullptr;
  SDL_SetTextureAlphaMod(line->texture.get(), alpha);
  return line;
}

}  // namespace

const LineTexture* TextTextures::Get(std::string_view line, int pixelSize, bool bold, Color color) {
  if (line.empty() || pixelSize <= 0) return nullptr;
  FontLibrary& fonts = FontLibrary::Instance();
  SDL_Color sdl = ToSdlColor(color);
  Key key{std::string(line), pixelSize, bold, PackRgb(sdl), fonts.generation()};
  if (LineTexture* found = cache_.Find(key)) return WithAlpha(found, sdl.a);

  TTF_Font* font = fonts.Get(pixelSize, bold);
  if (!font) return nullptr;
  LineTexture made;
  SurfacePtr surface(
      TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{sdl.r, sdl.g, sdl.b, 255}));
  if (surface) made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (made.texture) {
    ++made_;
    made.width = surface->w;
    made.height = surface->h;
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
  } else {
    LogError("cannot draw the text \"" + std::get<0>(key) + "\": " + TTF_GetError());
  }
  // Failures are inserted as well, so a line that cannot be rendered is not tried and logged on
  // every frame while its entry lasts.
  return WithAlpha(&cache_.Insert(std::move(key), std::move(made)), sdl.a);
}

}  // namespace pf
