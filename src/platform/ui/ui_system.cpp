#include "platform/ui/ui_system.h"

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui/widget_list.h"

namespace pf {
namespace {

UiSystem* Current() { return Engine::Exists() ? Engine::Current().system<UiSystem>() : nullptr; }

}  // namespace

UiSystem::UiSystem() {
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
  return hit ? hit->object : nullptr;
}

GameObject* UiSystem::TopmostVisibleWidgetNamed(std::string_view name, ScreenRect* rectOut) {
  auto widgets = ui_detail::CollectWidgets(Engine::Current().scene());
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (it->object->name() != name) continue;
    ScreenRect part = ui_detail::VisiblePart(*it, ScreenSize());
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
    if (part.w <= 0 || part.h <= 0 || e.object == last) continue;
    names.push_back(e.object->name());
    last = e.object;
  }
  return names;
}

UiSystem* InstallUiSystem(Engine& engine) {
  if (auto* existing = engine.system<UiSystem>()) return existing;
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

}  // namespace pf
