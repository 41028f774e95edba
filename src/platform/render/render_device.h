#pragma once
// One SDL renderer with the textures made for it: either the software
// renderer on an offscreen surface (headless) or a window's renderer, which
// draws each frame into a texture so that the frame can still be read back
// after it was shown.
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/render/draw_log.h"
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

  // Follows the window's size, drops the clip and has the frame cleared to
  // the colour before its first drawing, unless that drawing covers the
  // whole frame opaquely (a full-screen background) and so the clear would
  // be painted over at once.
  void BeginFrame(Color clear);
  // Clears a frame on which nothing was drawn.
  void EndFrame();
  void Present();

  // Every drawing goes through these, so that opaque work is done without
  // blending (SDL's software renderer then copies or fills rows instead of
  // blending pixel by pixel) and the frame's clear is done or left out first.
  void Fill(const SDL_Rect& rect, SDL_Color color);
  // The whole texture at dst; opaque: its pixels replace what is below.
  void Copy(SDL_Texture* texture, const SDL_FRect& dst, bool opaque, double angle = 0,
            const SDL_FPoint* pivot = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE);
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
  // See RenderSystem::SetDrawLog.
  void SetDrawLog(DrawLog* log);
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
  // Before each drawing: the pending clear, unless `covers` (nullptr: the
  // drawing's extent is not known) is opaque over the whole frame.
  void BeforeDrawing(const SDL_Rect* covers, bool opaque);
  // The call about to be made, with the renderer's clip and the texture's mods.
  DrawCall* Log(DrawCall::Kind kind, SDL_Texture* texture, SDL_BlendMode blend);

  // Declared in the order they must be built; destroyed the other way round.
  SurfacePtr surface_;  // headless only
  std::unique_ptr<SDL_Renderer, RendererFree> renderer_;
  bool windowed_;
  TexturePtr frame_;  // windowed only
  int width_ = 0, height_ = 0;
  bool clearPending_ = false;
  DrawLog* log_ = nullptr;
  SDL_Color clear_{0, 0, 0, 255};
  std::unique_ptr<SpriteTextures> sprites_;
  std::unique_ptr<TextTextures> texts_;
  std::unique_ptr<RoundedCorners> corners_;
};

}  // namespace pf
