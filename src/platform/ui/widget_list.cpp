#include "platform/ui/widget_list.h"

#include <algorithm>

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
  for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      s.alpha = 1;
      s.blocksRaycasts = true;
    }
    s.alpha *= g->alpha;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

template <class T>
const T* EnabledComponent(const GameObject& o) {
  const T* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void Walk(GameObject& o, WalkState state, std::vector<WidgetEntry>& out) {
  if (!o.activeSelf() || o.destroyed()) return;
  state = WithGroups(o, state);
  auto* rect = o.GetComponent<RectTransform>();
  if (rect) {
    const Mask* mask = EnabledComponent<Mask>(o);
    bool any = false;
    for (Graphic* g : o.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      any = true;
      bool drawn = !mask || mask->showMaskGraphic;
      out.push_back(
          {&o, rect, g, state.alpha, state.blocksRaycasts, drawn, state.clipped, state.clip});
    }
    if (!any && HasActiveHandler(o))
      out.push_back(
          {&o, rect, nullptr, state.alpha, state.blocksRaycasts, true, state.clipped, state.clip});
    if (mask || EnabledComponent<RectMask2D>(o)) {
      ScreenRect bounds = rect->ScreenBounds();
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), state, out);
}

}  // namespace

bool HasActiveHandler(const GameObject& object) {
  for (const PointerHandler* h : object.GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) return true;
  return false;
}

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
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
    if (e.rect->ContainsScreenPoint(pixel)) return &e;
  }
  return nullptr;
}

ScreenRect VisiblePart(const WidgetEntry& e, Vec2 screenSize) {
  constexpr float kInvisible = 0.001f;
  // A control is seen through what it draws around it (a label over a clear
  // hit area): only its groups' opacity counts; other widgets by their colour.
  bool control = HasActiveHandler(*e.object);
  float alpha = control || !e.graphic ? e.groupAlpha : e.graphic->DrawColor(e.groupAlpha).a;
  if (!e.drawn && !control) alpha = 0;
  if (alpha <= kInvisible) return {};
  ScreenRect part = e.rect->ScreenBounds().Intersect(ScreenRect{0, 0, screenSize.x, screenSize.y});
  if (e.clipped) part = part.Intersect(e.clip);
  if (part.w <= 0 || part.h <= 0) return {};
  return part;
}

}  // namespace pf::ui_detail
