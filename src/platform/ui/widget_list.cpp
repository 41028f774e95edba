/*
 * Flattens the active canvases into one back-to-front list and answers pointer and visibility
 * questions from its entries. CollectWidgets walks each root canvas depth first and hands opacity,
 * raycast blocking and clip down by value, so what one branch changes does not reach its siblings.
 * RaycastTopmost reads the list from the end, where the front-most entries are. Entries hold raw
 * pointers into the scene, so a list must not outlive the objects in it.
 */
#include "platform/ui/widget_list.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/mask.h"
#include "platform/ui/pointer_handler.h"

namespace pf::ui_detail {
namespace {

struct WalkState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  ScreenRect clip;
};

WalkState WithGroups(const GameObject& o, WalkState s) {
  for (const auto& c : o.components()) {
    const CanvasGroup* g = component_detail::CastTo<CanvasGroup>(c.get());
    if (!g || g->destroyed() || !g->enabled()) continue;
    // Drops what came from above before this group's own values apply: 0.5 inside 0.5 gives 0.25,
    // but 0.5 with this flag. The clip is not reset.
    if (g->ignoreParentGroups) {
      s.alpha = 1;
      s.blocksRaycasts = true;
    }
    s.alpha *= g->alpha;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

// What the walk needs of an object's components, found in one pass (the
// first of each kind, as GetComponent finds it).
struct Parts {
  RectTransform* rect = nullptr;
  const Mask* mask = nullptr;
  const RectMask2D* rectMask = nullptr;
  bool handler = false;  // an enabled pointer handler
};

template <class T>
void TakeFirst(const T*& kept, Component* c) {
  // The first one is kept even when it is disabled; Walk checks enabled() afterwards.
  if (!kept)
    if (const T* t = component_detail::CastTo<T>(c)) kept = t;
}

Parts PartsOf(const GameObject& o) {
  Parts parts;
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    if (!parts.rect) parts.rect = component_detail::CastTo<RectTransform>(c.get());
    TakeFirst(parts.mask, c.get());
    TakeFirst(parts.rectMask, c.get());
    parts.handler =
        parts.handler || (c->enabled() && component_detail::CastTo<PointerHandler>(c.get()));
  }
  return parts;
}

// Only objects active in the hierarchy are entered (the canvas root is).
void Walk(GameObject& o, WalkState state, std::vector<WidgetEntry>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  // Groups apply before the rectangle is looked for, so an object without a RectTransform still
  // passes its opacity on to its children.
  state = WithGroups(o, state);
  const Parts parts = PartsOf(o);
  if (RectTransform* rect = parts.rect) {
    const Mask* mask = parts.mask && parts.mask->enabled() ? parts.mask : nullptr;
    bool any = false;
    for (const auto& c : o.components()) {
      Graphic* g = component_detail::CastTo<Graphic>(c.get());
      if (!g || c->destroyed() || !g->enabled()) continue;
      any = true;
      // A mask's hidden graphic still gets an entry, because it can catch the pointer without
      // being painted.
      bool drawn = !mask || mask->showMaskGraphic;
      out.push_back(
          {&o, rect, g, state.alpha, state.blocksRaycasts, drawn, state.clipped, state.clip});
    }
    // A handler without an enabled graphic is listed so that lookups by name find it;
    // RaycastTopmost passes it over.
    if (!any && parts.handler)
      out.push_back(
          {&o, rect, nullptr, state.alpha, state.blocksRaycasts, true, state.clipped, state.clip});
    if (mask || (parts.rectMask && parts.rectMask->enabled())) {
      ScreenRect bounds = rect->ScreenBounds();
      // Set after the object's own entries are pushed, so a mask clips its descendants and not its
      // own graphic. Nested masks leave only their overlap.
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), state, out);
}

// The active, enabled root canvases in hierarchy order, walked again only
// after the hierarchy changed: drawing, layout and every pointer question
// ask for them each frame.
const std::vector<Canvas*>& RootCanvases(const Scene& scene) {
  struct Kept {
    const Scene* scene = nullptr;
    std::uint64_t version = 0;
    std::vector<Canvas*> canvases;
  };
  static Kept kept;
  // Whatever changes which canvases are active, enabled or root must also change the hierarchy
  // version, or the old list is returned.
  if (kept.scene == &scene && kept.version == Scene::hierarchyVersion()) return kept.canvases;
  kept.scene = &scene;
  kept.version = Scene::hierarchyVersion();
  kept.canvases.clear();
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) kept.canvases.push_back(c);
  return kept.canvases;
}

}  // namespace

bool HasActiveHandler(const GameObject& object) {
  for (const PointerHandler* h : object.GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) return true;
  return false;
}

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
  // Sorts a copy at each call, so a new sortingOrder takes effect without a hierarchy change. The
  // stable sort keeps canvases of equal order in hierarchy order.
  std::vector<Canvas*> canvases = RootCanvases(scene);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

std::vector<WidgetEntry> CollectWidgets(const Scene& scene) {
  std::vector<WidgetEntry> out;
  for (Canvas* c : CanvasesInDrawOrder(scene)) Walk(c->gameObject(), WalkState{}, out);
  return out;
}

const WidgetEntry* RaycastTopmost(const std::vector<WidgetEntry>& widgets, Vec2 pixel) {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const WidgetEntry& e = *it;
    if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    if (e.clipped && !e.clip.Contains(pixel)) continue;
    // The result points into the caller's vector and is valid only as long as that is.
    if (e.rect->ContainsScreenPoint(pixel)) return &e;
  }
  return nullptr;
}

ScreenRect VisiblePart(const WidgetEntry& e, Vec2 screenSize) {
  constexpr float kInvisible = 0.001f;
  // A control is seen through what it draws around it (a label over a clear
  // hit area): only its groups' opacity counts; other widgets by their colour.
  bool control = HasActiveHandler(*e.object);
  // A button whose graphic has alpha 0, in groups of opacity 1, counts as 1 here and is visible; a
  // plain image with that colour is not.
  float alpha = control || !e.graphic ? e.groupAlpha : e.graphic->DrawColor(e.groupAlpha).a;
  if (!e.drawn && !control) alpha = 0;
  if (alpha <= kInvisible) return {};
  ScreenRect part = e.rect->ScreenBounds().Intersect(ScreenRect{0, 0, screenSize.x, screenSize.y});
  if (e.clipped) part = part.Intersect(e.clip);
  // Returns the same empty rectangle for each kind of miss, so callers need only test the width
  // and height.
  if (part.w <= 0 || part.h <= 0) return {};
  return part;
}

}  // namespace pf::ui_detail
