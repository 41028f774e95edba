#pragma once
// The SDL drawing calls of frames as the render device made them, for a
// benchmark that draws the same again with bare SDL calls on the same
// renderer. Textures are the device's own: a log is good until the next
// frame is drawn.
#include <SDL2/SDL.h>

#include <vector>

namespace pf {

struct DrawCall {
  enum class Kind { Clear, Fill, Copy, Geometry };
  Kind kind = Kind::Fill;
  SDL_Color color{};  // Clear, Fill: the draw colour; Copy, Geometry: the texture's mods
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  bool clipped = false;
  SDL_Rect clip{};
  SDL_Rect rect{};  // Fill
  SDL_Texture* texture = nullptr;
  SDL_FRect dst{};  // Copy
  double angle = 0;
  bool hasPivot = false;
  SDL_FPoint pivot{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  std::vector<SDL_Vertex> vertices;  // Geometry
};

struct DrawLog {
  SDL_Renderer* renderer = nullptr;  // set by the device that writes it
  std::vector<DrawCall> calls;
};

}  // namespace pf
