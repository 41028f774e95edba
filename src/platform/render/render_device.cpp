#include "platform/render/render_device.h"

#include <string>

#include "platform/log.h"

namespace pf {

RenderDevice::RenderDevice(SurfacePtr surface, SDL_Renderer* renderer, bool windowed)
    : surface_(std::move(surface)),
      renderer_(renderer),
      windowed_(windowed),
      sprites_(std::make_unique<SpriteTextures>(renderer)),
      texts_(std::make_unique<TextTextures>(renderer)),
      corners_(std::make_unique<RoundedCorners>(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  } else {
    SDL_GetRendererOutputSize(renderer, &width_, &height_);
  }
}

RenderDevice::~RenderDevice() {
  // Textures go before their renderer.
  corners_.reset();
  texts_.reset();
  sprites_.reset();
  frame_.reset();
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    LogError(std::string("cannot make an offscreen frame: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(surface), renderer, false));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // Without a GPU driver the window still works with the software renderer.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    LogError(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(nullptr, renderer, true));
}

Vec2 RenderDevice::outputSize() const {
  int w = width_, h = height_;
  if (windowed_) SDL_GetRendererOutputSize(renderer(), &w, &h);
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void RenderDevice::FollowWindowSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer(), &w, &h);
  if (frame_ && w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  frame_.reset();
  if (SDL_RenderTargetSupported(renderer()) && w > 0 && h > 0)
    frame_.reset(
        SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

void RenderDevice::BeginFrame(Color clear) {
  if (windowed_) {
    FollowWindowSize();
    SDL_SetRenderTarget(renderer(), frame_.get());
  }
  SDL_RenderSetClipRect(renderer(), nullptr);
  SDL_Color c = ToSdlColor(clear);
  SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer());
}

void RenderDevice::Present() {
  if (!windowed_) return;
  if (frame_) {
    SDL_SetRenderTarget(renderer(), nullptr);
    SDL_RenderCopy(renderer(), frame_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer());
}

FrameImage RenderDevice::Capture() const {
  FrameImage image;
  if (width_ <= 0 || height_ <= 0) return image;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer());
  if (frame_) SDL_SetRenderTarget(renderer(), frame_.get());
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<std::size_t>(width_) * height_);
  int failed = SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                    image.pixels.data(), width_ * 4);
  if (frame_) SDL_SetRenderTarget(renderer(), previous);
  if (failed) {
    LogError(std::string("cannot read the frame back: ") + SDL_GetError());
    return FrameImage{};
  }
  return image;
}

}  // namespace pf
