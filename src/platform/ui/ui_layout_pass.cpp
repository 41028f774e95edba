#include "platform/ui/layout.h"
#include "platform/ui/safe_area_fitter.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_list.h"

namespace pf {
namespace {

// Leaves first: a parent's preferred size reads its children's sizes.
void FitSizes(GameObject& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  for (std::size_t i = 0; i < o.childCount(); ++i) FitSizes(*o.child(i));
  for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Fit();
}

// Parents first: a child lays out its own children in the size it was given,
// and a fitter's edges come from its parent's place.
void ArrangeGroups(GameObject& o) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* fitter = o.GetComponent<SafeAreaFitter>(); fitter && fitter->enabled()) fitter->Fit();
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
    if (g->enabled()) g->Arrange();
  for (std::size_t i = 0; i < o.childCount(); ++i) ArrangeGroups(*o.child(i));
}

// Parents first, each rectangle worked out once from its parent's (nullptr:
// the parent has none). Hidden parts too when asked, so that they are in
// place whenever they are shown.
void SyncAll(GameObject& o, const UiRect* parent, bool hiddenParts) {
  if (o.destroyed() || (!hiddenParts && !o.activeSelf())) return;
  UiRect own;
  const UiRect* forChildren = nullptr;
  if (auto* rect = o.GetComponent<RectTransform>()) {
    rect->SyncIn(parent);
    own = rect->RectIn(parent);
    forChildren = &own;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) SyncAll(*o.child(i), forChildren, hiddenParts);
}

void SyncTree(GameObject& root, bool hiddenParts) {
  const RectTransform* rect = root.GetComponent<RectTransform>();
  const RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return SyncAll(root, nullptr, hiddenParts);
  const UiRect outer = parent->rect();
  SyncAll(root, &outer, hiddenParts);
}

}  // namespace

void UiSystem::Layout(bool hiddenParts) {
  for (Canvas* canvas : ui_detail::CanvasesInDrawOrder(Engine::Current().scene())) {
    GameObject& root = canvas->gameObject();
    canvas->FitToScreen();
    FitSizes(root);
    ArrangeGroups(root);
    SyncTree(root, hiddenParts);
  }
}

}  // namespace pf
