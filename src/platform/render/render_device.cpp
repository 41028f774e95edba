/*
 * Draws through one SDL renderer, either a software one on an owned surface or a window's. A frame
 * runs from BeginFrame through the Fill, Copy and Geometry calls to EndFrame, and a window's frame
 * is then shown by Present. BeginFrame only marks the clear as pending; the first drawing, or
 * EndFrame when there was none, carries it out or drops it. A window's frame normally goes into
 * the texture frame_, which Present copies to the window and Capture can still read afterwards.
 */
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
  // The member is tested because the parameter has already been moved from. An offscreen size
  // stays fixed for the device's life, while a window's is only a first value that
  // FollowWindowSize updates.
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
  // After this body the members go in reverse order of declaration: the renderer first, then the
  // surface it draws into.
  frame_.reset();
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
  // ARGB8888: SDL 2's software renderer has fast blitters only for ARGB8888,
  // XRGB8888 and XBGR8888 destinations; any other takes its generic path.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    LogError(std::string("cannot make an offscreen frame: ") + SDL_GetError());
    return nullptr;
  }
  // The renderer draws straight into the surface's pixels without owning them, so both move into
  // the device together.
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
  // The device owns the renderer but not the window, which must outlive it.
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
  // A missing frame_ also gets past this check: the constructor has already stored the size, so
  // the first frame would otherwise never get its texture. A failed creation is tried again at the
  // next frame for the same reason.
  if (frame_ && w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  frame_.reset();
  // Without target support or at zero size frame_ stays null, and BeginFrame then selects the
  // window itself as the target.
  if (SDL_RenderTargetSupported(renderer()) && w > 0 && h > 0)
    frame_.reset(
        SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
}

void RenderDevice::BeginFrame(Color clear) {
  if (windowed_) {
    // The size comes first, since this may replace the texture that the next line makes the
    // target.
    FollowWindowSize();
    SDL_SetRenderTarget(renderer(), frame_.get());
  }
  // A clip left over would cut this frame's drawing and keep BeforeDrawing from ever leaving out
  // the clear.
  SDL_RenderSetClipRect(renderer(), nullptr);
  clear_ = ToSdlColor(clear);
  // The background is opaque whatever alpha the caller's colour has.
  clear_.a = 255;
  clearPending_ = true;
  // Emptied at the start rather than the end, so a finished frame's calls stay readable until the
  // next one.
  if (log_) log_->calls.clear();
}

void RenderDevice::SetDrawLog(DrawLog* log) {
  log_ = log;
  if (log_) log_->renderer = renderer();
}

DrawCall* RenderDevice::Log(DrawCall::Kind kind, SDL_Texture* texture, SDL_BlendMode blend) {
  // Callers fill in the rest of the entry inside an if, so without a log they skip that work.
  if (!log_) return nullptr;
  DrawCall& call = log_->calls.emplace_back();
  call.kind = kind;
  call.texture = texture;
  call.blend = blend;
  call.clipped = SDL_RenderIsClipEnabled(renderer());
  if (call.clipped) SDL_RenderGetClipRect(renderer(), &call.clip);
  // The mods sit on a shared texture and the next draw may change them, so they are copied now.
  if (texture) {
    SDL_GetTextureColorMod(texture, &call.color.r, &call.color.g, &call.color.b);
    SDL_GetTextureAlphaMod(texture, &call.color.a);
  }
  return &call;
}

// With no extent given the clear cannot be left out; if something was drawn, the flag is already
// down and nothing happens.
void RenderDevice::EndFrame() { BeforeDrawing(nullptr, false); }

void RenderDevice::BeforeDrawing(const SDL_Rect* covers, bool opaque) {
  if (!clearPending_) return;
  // Lowered before both ways out, so only the frame's first drawing decides about the clear.
  clearPending_ = false;
  // On an 800 by 600 frame an opaque, unclipped rectangle 0, 0, 800, 600 leaves the clear out; one
  // starting at x = 1 does not, as the first column would keep old pixels.
  if (opaque && covers && !SDL_RenderIsClipEnabled(renderer()) && covers->x <= 0 &&
      covers->y <= 0 && covers->x + covers->w >= width_ && covers->y + covers->h >= height_)
    return;
  if (DrawCall* call = Log(DrawCall::Kind::Clear, nullptr, SDL_BLENDMODE_NONE))
    call->color = clear_;
  SDL_SetRenderDrawColor(renderer(), clear_.r, clear_.g, clear_.b, clear_.a);
  // SDL clears the whole target regardless of the clip, so a clipped first drawing still gets a
  // full background.
  SDL_RenderClear(renderer());
}

void RenderDevice::Fill(const SDL_Rect& rect, SDL_Color color) {
  // Returns before BeforeDrawing, so an invisible fill leaves the clear pending for the next
  // drawing.
  if (color.a == 0) return;
  const bool opaque = color.a == 255;
  BeforeDrawing(&rect, opaque);
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (DrawCall* call = Log(DrawCall::Kind::Fill, nullptr, blend)) {
    call->color = color;
    call->rect = rect;
  }
  // Blend mode and colour are set after BeforeDrawing, whose clear sets a draw colour of its own.
  SDL_SetRenderDrawBlendMode(renderer(), blend);
  SDL_SetRenderDrawColor(renderer(), color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer(), &rect);
}

void RenderDevice::Copy(SDL_Texture* texture, const SDL_FRect& dst, bool opaque, double angle,
                        const SDL_FPoint* pivot, SDL_RendererFlip flip) {
  // Whole pixels as the software renderer cuts them.
  SDL_Rect covers{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                  static_cast<int>(dst.h)};
  // A rotated copy can leave the frame's corners bare, so only angle 0 may stand in for the clear.
  // A width of 799.6 counts as 799 and does not cover 800 pixels.
  BeforeDrawing(&covers, opaque && angle == 0);
  const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (DrawCall* call = Log(DrawCall::Kind::Copy, texture, blend)) {
    call->dst = dst;
    call->angle = angle;
    call->hasPivot = pivot != nullptr;
    if (pivot) call->pivot = *pivot;
    call->flip = flip;
  }
  SDL_SetTextureBlendMode(texture, blend);
  SDL_RenderCopyExF(renderer(), texture, nullptr, &dst, angle, pivot, flip);
}

void RenderDevice::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
  // The triangles' extent is not worked out, so a pending clear is always done first.
  BeforeDrawing(nullptr, false);
  if (DrawCall* call = Log(DrawCall::Kind::Geometry, texture, SDL_BLENDMODE_BLEND))
    call->vertices = vertices;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                     nullptr, 0);
}

void RenderDevice::Present() {
  if (!windowed_) return;
  if (frame_) {
    // The target goes back to the window first, because a texture cannot be copied while it is the
    // target itself.
    SDL_SetRenderTarget(renderer(), nullptr);
    SDL_RenderCopy(renderer(), frame_.get(), nullptr, nullptr);
  }
  SDL_RenderPresent(renderer());
}

FrameImage RenderDevice::Capture() const {
  FrameImage image;
  if (width_ <= 0 || height_ <= 0) return image;
  // Before Present the target is normally frame_, afterwards the window; whichever it was is put
  // back below, on failure too.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer());
  if (frame_) SDL_SetRenderTarget(renderer(), frame_.get());
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<std::size_t>(width_) * height_);
  // The pitch of width * 4 packs the rows without padding, matching the pixel vector's size.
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
