#pragma once
// The canvas: the root of a UI tree, laid over the window, or over the
// centred column its CanvasScaler keeps it to. It places its object at that
// area's centre and scales it by the scale factor, so that layout units below
// it become window pixels; its rectangle is the area's size in layout units. Canvases are drawn in
// order of sortingOrder, equal orders in hierarchy order; later ones are on top. A canvas inside
// another canvas's tree is only part of that tree.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/painter.h"

namespace pf {

class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;

  template <class F>
  static void Fields(F& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
  }

  // Pixels per layout unit: the CanvasScaler's factor, or 1 without one.
  float scaleFactor() const;
  // The window pixels it covers (y upward): the whole window, or the
  // CanvasScaler's column.
  ScreenRect screenArea() const;
  // No Canvas above it in the hierarchy.
  bool isRootCanvas() const;
  // Fits the object over the window (root canvases only).
  void FitToScreen();

  void Awake() override;
};

// Scaling with the screen size: the factor is the blend, in log
// space, of screen width / reference width (match 0) and screen height /
// reference height (match 1). Sizes that are not positive give 1.
float CanvasScaleFactor(Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

// The part of a window of this size that a canvas no wider than maxAspect
// (width / height) covers: the whole window when it is narrow enough (or
// maxAspect is not positive), else a column of the window's height, centred.
ScreenRect CanvasColumn(Vec2 screen, float maxAspect);

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0: match the width, 1: the height
  // A portrait game on a wider window keeps to a centred column of this
  // shape (width / height); 0 lets the canvas cover any window.
  float maxAspect = 0;

  template <class F>
  static void Fields(F& f) {
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    f.Field("maxAspect", &CanvasScaler::maxAspect);
  }

  // The window pixels the canvas covers on a window of this size.
  ScreenRect AreaFor(Vec2 screen) const { return CanvasColumn(screen, maxAspect); }
  // Pixels per layout unit on a window of this size (from its area).
  float ScaleFactorFor(Vec2 screen) const;
};

// Fades and locks a whole subtree: alpha multiplies into everything drawn
// below it, interactable false disables its buttons and fields, and
// blocksRaycasts false makes its widgets transparent to the pointer.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class F>
  static void Fields(F& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

// What the groups from an object up to the nearest ignoreParentGroups say,
// read from the objects that hold a CanvasGroup, from the object up to its
// root, nearest first (GroupHolders), which stay the same until
// Scene::lookupVersion() changes.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
std::vector<const GameObject*> GroupHolders(const GameObject& object);
GroupState GroupStateOf(const std::vector<const GameObject*>& holders);

}  // namespace pf
