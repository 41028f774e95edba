#pragma once
// One SDL renderer with the textures made for it: either the software
// renderer on an offscreen surface (headless) or a window's renderer, which
// draws each frame into a texture so that the frame can still be read back
// after it was shown.
#include <memory>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/render/rounded_corners.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sprite_textures.h"
#include "platform/render/text_textures.h"

namespace pf {

class RenderDevice {
 public:
  // nullptr and an error line when it cannot be made.
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
  static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* renderer() const { return renderer_.get(); }
  // Drawable pixels: the offscreen frame's, or the window's as it is now.
  Vec2 outputSize() const;
  // From y upward (the lower edge of a box of this height) to SDL's y downward.
  float FlipY(float yUp, float boxHeight = 0) const { return height_ - yUp - boxHeight; }

  // Follows the window's size, clears to the colour, drops the clip.
  void BeginFrame(Color clear);
  void Present();
  FrameImage Capture() const;

  SpriteTextures& sprites() { return *sprites_; }
  TextTextures& texts() { return *texts_; }
  RoundedCorners& corners() { return *corners_; }

 private:
  struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  RenderDevice(SurfacePtr surface, SDL_Renderer* renderer, bool windowed);
  void FollowWindowSize();

  // Declared in the order they must be built; destroyed the other way round.
  SurfacePtr surface_;  // headless only
  std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
  bool windowed_;
  TexturePtr frame_;  // windowed only
  int width_ = 0, height_ = 0;
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<TextTextures> texts_;
  std::unique_ptr<RoundedCorners> corners_;
};

}  // namespace pf
