#pragma once
// A widget's pointer events as plain callbacks taking the widget's object:
// screens wire their buttons with
//   EventListener::Get(gameObject(), "BG/ButtonStar")->onClick = ...;
// A callback left unset is skipped. A click on a widget whose button is
// not interactable (greyed out) is not passed on.
#include <functional>
#include <string_view>

#include "platform/game_object.h"
#include "platform/ui/pointer_handler.h"

class EventListener : public pf::ComponentOf<EventListener, pf::PointerHandler> {
 public:
  using VoidDelegate = std::function<void(pf::GameObject*)>;

  EventListener() = default;
  // Callbacks belong to the object they were wired on: a copy starts bare.
  EventListener(const EventListener& other) : ComponentOf(other) {}

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;

  template <class F>
  static void Fields(F&) {}

  // The listener of the child at path under root, added when the child has
  // none; nullptr and the error "ui cannot find obj:<path>" when there is
  // no such child.
  static EventListener* Get(pf::GameObject& root, std::string_view path);
  // The listener of the object itself, added when it has none.
  static EventListener* Get(pf::GameObject& object);

  void OnPointerClick(const pf::PointerEvent&) override;
  void OnPointerDown(const pf::PointerEvent&) override;
  void OnPointerEnter(const pf::PointerEvent&) override;
  void OnPointerExit(const pf::PointerEvent&) override;
  void OnPointerUp(const pf::PointerEvent&) override;
  void OnSelect() override;
  void OnUpdateSelected() override;

 private:
  void Call(const VoidDelegate& callback);
};
