/*
 * Ties layout, pointer routing and drawing to the engine's frame, and answers questions about
 * which widget is where. BeginFrame lays out before it looks for the widget under the pointer, so
 * the router gets a target from this frame's layout. The questions collect the widget list anew at
 * each call but run no layout of their own. The free functions at the end forward to the current
 * engine's system and give a fixed answer when there is none.
 */
#include "platform/ui/ui_system.h"

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_list.h"

namespace pf {
namespace {

UiSystem* Current() { return Engine::Exists() ? Engine::Current().system<UiSystem>() : nullptr; }

bool IsSelfOrAncestor(const GameObject& widget, const GameObject& of) {
  // The walk starts at the object itself, so an object counts as its own ancestor.
  for (const GameObject* o = &of; o; o = o->parent())
    if (o == &widget) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem() {
  // The drawer captures this, so it has to be taken out before the system goes; Shutdown and the
  // destructor both do so.
  RenderSystem::SetUiDrawer([this](Painter& painter) { Draw(painter); });
}

UiSystem::~UiSystem() { RenderSystem::SetUiDrawer(nullptr); }

void UiSystem::Shutdown() { RenderSystem::SetUiDrawer(nullptr); }

void UiSystem::BeginFrame() {
  Layout();
  ui_detail::PointerFrame frame{PointerPosition(), PointerWentDown(), PointerWentUp(),
                                PointerHeld(), WheelScrolled()};
  router_.Route(frame, WidgetAt(frame.position), dragThreshold);
  router_.UpdateSelected();
}

bool UiSystem::IsPointerOverControl() { return WidgetAt(PointerPosition()) != nullptr; }

GameObject* UiSystem::WidgetAt(Vec2 pixel) {
  auto widgets = ui_detail::CollectWidgets(Engine::Current().scene());
  const ui_detail::WidgetEntry* hit = ui_detail::RaycastTopmost(widgets, pixel);
  // The entry lies in the local list and dies with it; only the object pointer may leave.
  return hit ? hit->object : nullptr;
}

GameObject* UiSystem::TopmostVisibleWidgetNamed(std::string_view name, ScreenRect* rectOut) {
  auto widgets = ui_detail::CollectWidgets(Engine::Current().scene());
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (it->object->name() != name) continue;
    ScreenRect part = ui_detail::VisiblePart(*it, ScreenSize());
    // A namesake that cannot be seen does not end the search; one further back may still be
    // visible.
    if (part.w <= 0 || part.h <= 0) continue;
    if (rectOut) *rectOut = part;
    return it->object;
  }
  return nullptr;
}

std::vector<std::string> UiSystem::VisibleWidgetNames() {
  std::vector<std::string> names;
  const GameObject* last = nullptr;
  for (const auto& e : ui_detail::CollectWidgets(Engine::Current().scene())) {
    ScreenRect part = ui_detail::VisiblePart(e, ScreenSize());
    // An object with several graphics has its entries side by side, so comparing with the last one
    // listed is enough to name it once. Two objects sharing a name are both listed.
    if (part.w <= 0 || part.h <= 0 || e.object == last) continue;
    names.push_back(e.object->name());
    last = e.object;
  }
  return names;
}

std::string UiSystem::WhyPressMisses(GameObject& widget, Vec2 pixel) {
  GameObject* hit = WidgetAt(pixel);
  if (!hit) return "it does not catch the pointer there";
  // A hit on a descendant, such as a label inside a button, counts as a hit on the widget.
  if (!IsSelfOrAncestor(widget, *hit)) return "\"" + hit->name() + "\" is over it";
  // The press goes to the nearest object with a handler, the widget itself or one around it.
  for (GameObject* o = hit; o; o = o->parent()) {
    if (!o->GetComponent<RectTransform>() || !ui_detail::HasActiveHandler(*o)) continue;
    for (const Selectable* s : o->GetComponents<Selectable>())
      if (s->isActiveAndEnabled() && !s->IsInteractable()) return "it is not interactable now";
    // Only the nearest object with a handler decides; those further out are not asked.
    break;
  }
  return {};
}

UiSystem* InstallUiSystem(Engine& engine) {
  if (auto* existing = engine.system<UiSystem>()) return existing;
  // The input system is added first because BeginFrame reads the pointer state it provides.
  if (!engine.system<InputSystem>()) engine.AddSystem(std::make_unique<InputSystem>());
  return engine.AddSystem(std::make_unique<UiSystem>());
}

bool IsPointerOverControl() {
  UiSystem* ui = Current();
  return ui && ui->IsPointerOverControl();
}

GameObject* TopmostVisibleWidgetNamed(std::string_view name, ScreenRect* rectOut) {
  UiSystem* ui = Current();
  return ui ? ui->TopmostVisibleWidgetNamed(name, rectOut) : nullptr;
}

std::vector<std::string> VisibleWidgetNames() {
  UiSystem* ui = Current();
  return ui ? ui->VisibleWidgetNames() : std::vector<std::string>{};
}

std::string WhyPressMisses(GameObject& widget, Vec2 pixel) {
  UiSystem* ui = Current();
  return ui ? ui->WhyPressMisses(widget, pixel) : "there is no UI system";
}

}  // namespace pf
