/*
 * Owns the window, the device and the draw list, and builds each frame: the world through the main
 * camera, then the UI drawer, then the overlays in order of addition. The drawers live in a
 * function-local static rather than in the system, so they are shared between systems and outlast
 * them until Shutdown drops them. Render only draws; Present shows the result, and CaptureFrame
 * and SaveScreenshot read the last drawn frame back.
 */
#include <SDL2/SDL_image.h>

#include <map>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/draw_list.h"
#include "platform/render/drawing_frame.h"
#include "platform/render/render_device.h"

namespace pf {
namespace {

struct Drawers {
  std::function<void(Painter&)> ui;
  std::map<int, std::function<void(Painter&)>> overlays;  // ids grow: order of addition
  // Shutdown does not reset this, so an id from before it cannot remove an overlay added later.
  int nextId = 1;
};

// Built at first use, so registering also works while other static objects are still being
// initialised.
Drawers& RegisteredDrawers() {
  static Drawers drawers;
  return drawers;
}

static_assert(sizeof(Rgba8) == 4, "frame pixels are read as packed RGBA bytes");

}  // namespace

// Takes over the window together with one start of the video subsystem; a null window means
// headless.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, SDL_Window* window)
    : device_(std::move(device)), drawList_(std::make_unique<DrawList>()), window_(window) {}

RenderSystem::~RenderSystem() {
  // The device's renderer and textures belong to the window, so they go before it.
  device_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless(int width, int height) {
  auto device = RenderDevice::CreateOffscreen(width, height);
  if (!device) return nullptr;
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(device), nullptr));
}

std::unique_ptr<RenderSystem> RenderSystem::CreateWindowed(const std::string& title, int width,
                                                           int height) {
  // SDL counts these starts, so each failure below, and later the destructor, gives back exactly
  // one.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  // With high DPI allowed the window can have more drawable pixels than the width and height asked
  // for here; screenSize reports the drawable ones.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    LogError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto device = RenderDevice::CreateForWindow(window);
  if (!device) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(device), window));
}

Vec2 RenderSystem::screenSize() const { return device_->outputSize(); }

SDL_Window* RenderSystem::window() const { return window_; }

bool RenderSystem::Resize(int width, int height) {
  if (window_) {
    // The device is not touched here: its frame texture follows the new size at the next
    // BeginFrame.
    SDL_SetWindowSize(window_, width, height);
    return true;
  }
  // Textures belong to their renderer: a new frame starts with empty caches.
  auto device = RenderDevice::CreateOffscreen(width, height);
  // On failure the old device stays in place and keeps working at its old size.
  if (!device) return false;
  device_ = std::move(device);
  // The new surface holds no frame yet, so captures come back empty until the next Render.
  drewFrame_ = false;
  return true;
}

void RenderSystem::SetUiDrawer(std::function<void(Painter&)> drawer) {
  RegisteredDrawers().ui = std::move(drawer);
}

int RenderSystem::AddOverlay(std::function<void(Painter&)> overlay) {
  Drawers& d = RegisteredDrawers();
  int id = d.nextId++;
  d.overlays.emplace(id, std::move(overlay));
  return id;
}

void RenderSystem::RemoveOverlay(int id) { RegisteredDrawers().overlays.erase(id); }

void RenderSystem::Shutdown() {
  Drawers& d = RegisteredDrawers();
  d.ui = nullptr;
  d.overlays.clear();
}

void RenderSystem::DrawWorld(const Camera& camera) {
  for (Renderer* r : drawList_->InDrawingOrder(Engine::Current().scene()))
    r->Draw(*device_, camera);
}

void RenderSystem::Render() {
  Camera* camera = Camera::main();
  // Without a camera the frame is cleared to black, and the UI and overlays are still drawn.
  device_->BeginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  const DrawingFrameScope frame(device_->outputSize());
  if (camera) DrawWorld(*camera);
  // Copies: a drawer may add or remove drawers while it runs.
  if (auto ui = RegisteredDrawers().ui) {
    Painter painter(*device_);
    ui(painter);
  }
  // Only ids present now are run: an overlay added by another one waits for the next frame.
  std::vector<int> ids;
  for (auto& [id, overlay] : RegisteredDrawers().overlays) ids.push_back(id);
  for (int id : ids) {
    auto& overlays = RegisteredDrawers().overlays;
    auto it = overlays.find(id);
    if (it == overlays.end()) continue;  // removed by an earlier one
    auto overlay = it->second;
    Painter painter(*device_);  // each starts without clips
    overlay(painter);
  }
  device_->EndFrame();
  drewFrame_ = true;
}

void RenderSystem::Present() { device_->Present(); }

void RenderSystem::SetDrawLog(DrawLog* log) { device_->SetDrawLog(log); }

FrameImage RenderSystem::CaptureFrame() const {
  return drewFrame_ ? device_->Capture() : FrameImage{};
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
  FrameImage image = CaptureFrame();
  if (image.pixels.empty()) {
    LogError("no frame has been drawn yet for the screenshot " + file.string());
    return false;
  }
  // The surface borrows the image's pixels without copying them, so the image must outlive it, as
  // it does here by being declared first.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      image.pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  std::error_code ec;
  // A directory error is not reported here, since writing the file then fails and is logged. A
  // bare file name has no directory to make.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    LogError("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace pf
