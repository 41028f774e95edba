#pragma once
// World rendering: sprites, the orthographic camera, the drawing components
// (sprites, world text, tiled strips) and the render system that draws each
// frame into a window or, headless, into an offscreen surface.
//
// Each frame draws, in order: the main camera's background; every active
// renderer by sortingOrder, equal orders in hierarchy order; the UI (one
// drawer, set by the UI toolkit); the overlays in the order they were added.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/painter.h"

struct SDL_Surface;
struct SDL_Window;

namespace pf {

struct DrawLog;
class DrawList;

// --- sprites ---

// A picture: SVG (drawn sharp at any size) or PNG/JPEG. Loading needs no
// renderer; textures are made when the picture is first drawn.
class Sprite {
 public:
  // The resource "name" with .svg, .png, .jpg or .jpeg under the asset root,
  // cached per file. nullptr and an error line when missing or unreadable.
  static std::shared_ptr<Sprite> LoadResource(std::string_view name);
  // A picture file anywhere (downloaded pictures); not cached.
  static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);

  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  ~Sprite();

  const std::string& name() const { return name_; }
  // Pixels: an SVG's width/height (or viewBox), a bitmap's dimensions.
  Vec2 nativeSize() const { return nativeSize_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu);
  // nativeSize / pixelsPerUnit: the size in world units at scale 1.
  Vec2 worldSize() const { return nativeSize_ / pixelsPerUnit_; }
  bool isVector() const { return !svg_.empty(); }
  // Identifies the picture in texture caches.
  std::uint64_t id() const { return id_; }

 private:
  friend class SpritePixels;
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
  };
  Sprite(std::string name, std::vector<std::uint8_t> svg, Vec2 nativeSize);
  Sprite(std::string name, std::unique_ptr<SDL_Surface, SurfaceFree> bitmap);
  static std::shared_ptr<Sprite> Decode(std::string name, const std::filesystem::path& file);

  std::string name_;
  std::uint64_t id_;
  std::vector<std::uint8_t> svg_;  // kept to rasterise at each drawn size
  std::unique_ptr<SDL_Surface, SurfaceFree> bitmap_;
  Vec2 nativeSize_;
  float pixelsPerUnit_ = 100;
};

// Every picture of a resource folder (not recursive), in natural name order;
// pictures that cannot be read are left out (each with an error line).
std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view folder);

// --- camera ---

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;  // half the screen height in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  template <class F>
  static void Fields(F& f) {
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("backgroundColor", &Camera::backgroundColor);
  }

  // The first camera that became active and enabled among those still so;
  // nullptr when there is none.
  static Camera* main();

  // Window pixels, y upward; z is the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;
};

// --- drawing components ---

// What every drawing component shares: the tint (multiplied into the
// picture, alpha included) and the drawing order.
class Renderer : public Component {
 public:
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;

  template <class F>
  static void Fields(F& f) {
    f.Field("color", &Renderer::color);
    f.Field("sortingOrder", &Renderer::sortingOrder);
  }

  // Draws in window pixels through the camera; called by the render system.
  virtual void Draw(RenderDevice& device, const Camera& camera) const = 0;

 protected:
  // Where the object is drawn: its world position, or for an object moved
  // by a physics body (its own or an ancestor's) the body's position
  // interpolated between fixed steps.
  Vec3 DrawPosition() const;

 private:
  // The nearest object from this one up that has a body, as last found; the
  // parents are searched again only after what lookups find may have
  // changed (Scene::lookupVersion). A copy searches for its own.
  struct BodyHolder {
    const GameObject* object = nullptr;
    std::uint64_t lookup = ~std::uint64_t{0};
    BodyHolder() = default;
    BodyHolder(const BodyHolder&) {}
    BodyHolder& operator=(const BodyHolder&) = delete;
  };
  const GameObject* FindBodyHolder() const;
  mutable BodyHolder bodyHolder_;
};

// The picture at the object's place, turned with it, of world size
// sprite->worldSize() times the object's world scale.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  bool flipX = false;
  bool flipY = false;

  template <class F>
  static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
  }
  void Draw(RenderDevice& device, const Camera& camera) const override;
};

// Which point of the text block sits on the object's position.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text in the world. The em height in world units is
// fontSize * characterSize / 10 times the object's world y scale; lines
// break at "\n" and line up on the anchor's side.
class TextMesh : public ComponentOf<TextMesh, Renderer> {
 public:
  std::string text;
  int fontSize = 10;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = false;

  template <class F>
  static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("text", &TextMesh::text);
    f.Field("fontSize", &TextMesh::fontSize);
    f.Field("characterSize", &TextMesh::characterSize);
    f.Field("anchor", &TextMesh::anchor);
    f.Field("bold", &TextMesh::bold);
  }
  void Draw(RenderDevice& device, const Camera& camera) const override;
};

// A band along a line through two or more points (local coordinates of the
// object), `width` local units wide. Without points it is the unit quad of
// the object: from (0, -0.5) to (0, 0.5), so the object's y scale is the
// length and its x scale the width. The picture repeats `tiling` times
// along the band, its top pointing along the line, never stretched: whole
// tiles, then one tile cut short.
class TiledStrip : public ComponentOf<TiledStrip, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  std::vector<Vec2> points;
  float width = 1;
  float tiling = 1;  // repeats of the picture over the whole length

  template <class F>
  static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("sprite", &TiledStrip::sprite);
    f.Field("points", &TiledStrip::points);
    f.Field("width", &TiledStrip::width);
    f.Field("tiling", &TiledStrip::tiling);
  }
  void Draw(RenderDevice& device, const Camera& camera) const override;
};

// A fading band behind a moving object: the places the object was drawn at
// over the last `time` seconds of game time, joined from the object (full
// `color`, `width` wide) to the oldest place (transparent, `endWidth` wide).
// The picture (a plain white one gives a plain band) is stretched across
// the band. While not emitting it keeps no places and draws nothing, so an
// object that jumps (taken home, reused) leaves no streak behind.
class TrailRenderer : public ComponentOf<TrailRenderer, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  float time = 0.12f;  // game seconds a place is kept
  float width = 0.2f;  // world units at the object
  float endWidth = 0;  // at the oldest place
  int maxPoints = 12;  // places kept at most
  bool emitting = true;

  template <class F>
  static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("sprite", &TrailRenderer::sprite);
    f.Field("time", &TrailRenderer::time);
    f.Field("width", &TrailRenderer::width);
    f.Field("endWidth", &TrailRenderer::endWidth);
    f.Field("maxPoints", &TrailRenderer::maxPoints);
    f.Field("emitting", &TrailRenderer::emitting);
  }

  // Forgets every place (the next frame starts a new band).
  void Clear() { points_.clear(); }
  std::size_t pointCount() const { return points_.size(); }

  void LateUpdate() override;
  void OnDisable() override { Clear(); }
  void Draw(RenderDevice& device, const Camera& camera) const override;

 private:
  struct Point {
    Vec3 at;
    double when;  // game time
  };
  std::vector<Point> points_;  // oldest first
};

// --- the render system ---

// One pixel of a drawn frame.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// A copy of a drawn frame, rows from the top.
struct FrameImage {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;
  // x from the left, y upward from the bottom row, as the painter counts.
  Rgba8 PixelAt(int x, int y) const { return pixels[(height - 1 - y) * width + x]; }
};

class RenderSystem : public EngineSystem {
 public:
  // Draws into an offscreen surface of this size with the software renderer;
  // needs no video driver.
  static std::unique_ptr<RenderSystem> CreateHeadless(int width, int height);
  // Opens a resizable, high-DPI aware portrait window with vsync; nullptr
  // and an error line when no window can be opened.
  static std::unique_ptr<RenderSystem> CreateWindowed(const std::string& title, int width,
                                                      int height);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Render() override;
  // Clears the UI drawer and the overlays: what they capture dies with the scene.
  void Shutdown() override;
  // Shows the drawn frame in the window (nothing to do headless).
  void Present();

  // Drawable pixels (the window's may change when it is resized).
  Vec2 screenSize() const;
  // Asks for a window of this size (the drawable follows once the window
  // system has done it), or makes a new offscreen frame of it headless;
  // false and an error line when that cannot be done.
  bool Resize(int width, int height);
  SDL_Window* window() const;

  // Drawers live beside any render system, so that scene objects can
  // register before the host has made one. One UI drawer (nullptr clears).
  static void SetUiDrawer(std::function<void(Painter&)> drawer);
  // Overlays draw last, in the order added; the id removes one again.
  static int AddOverlay(std::function<void(Painter&)> overlay);
  static void RemoveOverlay(int id);

  // From the next frame on, every SDL drawing call of each frame is written
  // to the log, emptied at the start of the frame (benchmarks draw the same
  // again with bare SDL); nullptr stops. The log must outlive its use here.
  void SetDrawLog(DrawLog* log);

  // A copy of the last drawn frame (empty before the first one).
  FrameImage CaptureFrame() const;
  // Writes the last drawn frame as PNG; false and an error line on failure.
  bool SaveScreenshot(const std::filesystem::path& file) const;

 private:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device, SDL_Window* window);
  void DrawWorld(const Camera& camera);

  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<DrawList> drawList_;
  SDL_Window* window_ = nullptr;  // owned when windowed
  bool drewFrame_ = false;
};

}  // namespace pf
