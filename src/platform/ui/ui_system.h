#pragma once
// The UI system: lays out the canvases, routes the pointer to widgets and
// draws them. Each frame, in its BeginFrame (which must come after the
// input system's; InstallUiSystem sees to that):
//   1. layout: canvases fitted to the window, content size fitters, layout
//      groups, and every RectTransform brought up to date;
//   2. pointer routing to the top-most raycast target under the pointer
//      (last drawn wins): enter/exit, press, drag, release, click;
//   3. OnUpdateSelected to the selected object.
// Game code therefore sees a frame's clicks before its own Update. Drawing
// runs as the render system's UI drawer (after the world, before overlays):
// layout again of what is shown, then every widget of every active canvas
// in order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/painter.h"
#include "platform/ui/pointer_router.h"

namespace pf {

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void BeginFrame() override;
  void Shutdown() override;

  // Hidden parts of the canvases are put in place too unless told not to
  // (drawing, which shows only what is shown, after BeginFrame's full pass).
  void Layout(bool hiddenParts = true);
  void Draw(Painter& painter);

  // The pointer is over a raycast-target widget of an active canvas.
  bool IsPointerOverControl();
  // The object of the top-most raycast-target widget at this pixel.
  GameObject* WidgetAt(Vec2 pixel);
  // The front-most visible widget whose object has this name: active,
  // on screen, not fully transparent and not clipped away (see
  // widget_list.h). rectOut gets its visible part in window pixels.
  GameObject* TopmostVisibleWidgetNamed(std::string_view name, ScreenRect* rectOut = nullptr);
  // The names of the visible widgets, back to front.
  std::vector<std::string> VisibleWidgetNames();
  // Why a press at pixel would not reach widget: another widget over it, or a button or field
  // that does not take input now; empty when the press would reach it (or a child of it).
  std::string WhyPressMisses(GameObject& widget, Vec2 pixel);

  GameObject* selected() const { return router_.selected(); }
  void SetSelected(GameObject* object) { router_.Select(object); }

  // Pixels the pointer may move during a press before it is a drag.
  float dragThreshold = 10;

 private:
  ui_detail::PointerRouter router_;
};

// The engine's UI system, added (after an input system, added too when
// missing) the first time.
UiSystem* InstallUiSystem(Engine& engine);

// The same questions to the current engine's UI system (false / nullptr /
// empty without one).
bool IsPointerOverControl();
GameObject* TopmostVisibleWidgetNamed(std::string_view name, ScreenRect* rectOut = nullptr);
std::vector<std::string> VisibleWidgetNames();
std::string WhyPressMisses(GameObject& widget, Vec2 pixel);

}  // namespace pf
