/*
 * Finds or adds the listener on a widget and forwards each pointer or selection event to the
 * matching callback. The handlers all go through Call, but only the click handler looks at the
 * widget's selectable first: press, release and hover are forwarded even when it is greyed out.
 */
#include "ui/event_listener.h"

#include <string>

#include "core/log_texts.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(EventListener)

EventListener* EventListener::Get(pf::GameObject& root, std::string_view path) {
  pf::GameObject* child = root.Find(path);
  if (!child) {
    pf::LogError(log_text::kUiObjectMissingPrefix + std::string(path));
    return nullptr;
  }
  return Get(*child);
}

EventListener* EventListener::Get(pf::GameObject& object) {
  // An existing listener is returned as it is, so wiring one event keeps the callbacks already set
  // for the others.
  if (auto* listener = object.GetComponent<EventListener>()) return listener;
  return object.AddComponent<EventListener>();
}

void EventListener::Call(const VoidDelegate& callback) {
  // Copied: the callback may rewire this listener or hide its screen.
  if (VoidDelegate call = callback) call(&gameObject());
}

void EventListener::OnPointerClick(const pf::PointerEvent&) {
  auto* selectable = gameObject().GetComponent<pf::Selectable>();
  if (selectable && !selectable->IsInteractable()) return;
  Call(onClick);
}

void EventListener::OnPointerDown(const pf::PointerEvent&) { Call(onDown); }
void EventListener::OnPointerEnter(const pf::PointerEvent&) { Call(onEnter); }
void EventListener::OnPointerExit(const pf::PointerEvent&) { Call(onExit); }
void EventListener::OnPointerUp(const pf::PointerEvent&) { Call(onUp); }
void EventListener::OnSelect() { Call(onSelect); }
void EventListener::OnUpdateSelected() { Call(onUpdateSelect); }
