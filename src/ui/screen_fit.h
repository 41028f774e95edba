#pragma once
// How the game fits the shape of the screen. The UI lays out in a portrait
// column 1080 layout units wide: the whole window on a phone, a centred
// column at the window's height (9:16) on anything wider; taller screens get
// more layout units of height. The play field is fitted by the camera into
// the part of the safe area that the in-game bars leave free, so its seven
// columns and both walls are always seen whole, centred in that part.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/painter.h"

// The widest shape of the portrait column (width / height).
inline constexpr float kPortraitAspect = 9.0f / 16.0f;
// The layout's width in units; its height follows the screen.
inline constexpr float kLayoutWidth = 1080;

// The window pixels the game's UI covers (y upward).
pf::ScreenRect GameColumnFor(pf::Vec2 screen);
// Window pixels per layout unit of the game's UI.
float LayoutScaleFor(pf::Vec2 screen);
// The same for the current window.
float LayoutScale();

// What the camera needs to show a world rectangle inside a pixel rectangle,
// centred, as large as fits.
struct CameraFit {
  float orthographicSize = 5;  // half the window's height in world units
  pf::Vec2 eye;                // the world point at the window's centre
  float pixelsPerUnit = 1;
};
CameraFit FitWorldRect(pf::Vec2 worldMin, pf::Vec2 worldMax, const pf::ScreenRect& pixels,
                       pf::Vec2 screen);

// On the game camera: keeps the play field inside the in-game screen's free
// part of the safe area, every frame (the window may be resized, a banner
// may come or go).
class ScaleCamera : public pf::ComponentOf<ScaleCamera> {
 public:
  pf::Vec2 fieldMin{0.3f, 0.15f};  // the world rectangle that must be seen: both walls,
  pf::Vec2 fieldMax{7.7f, 8.7f};   // the top edge, the ground line and the launch mark
  float topBar = 300;              // layout units the in-game top bar takes
  float bottomBar = 256;           // and the bottom bar
  pf::Vec2 shake{};                // world offset from the fitted place (ScreenShake's)

  template <class F>
  static void Fields(F& f) {
    f.Field("fieldMin", &ScaleCamera::fieldMin);
    f.Field("fieldMax", &ScaleCamera::fieldMax);
    f.Field("topBar", &ScaleCamera::topBar);
    f.Field("bottomBar", &ScaleCamera::bottomBar);
  }

  // The pixels the field may use on a window of this size.
  pf::ScreenRect FieldAreaFor(pf::Vec2 screen) const;
  void Fit();

  void Awake() override;
  void LateUpdate() override;
};

// On a UI root: keeps its canvas to the portrait column, matching its width.
class ScaleCanvas : public pf::ComponentOf<ScaleCanvas> {
 public:
  template <class F>
  static void Fields(F&) {}
  void Awake() override;
};
