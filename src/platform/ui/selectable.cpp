#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace pf {

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(gameObject()).interactable;
}

Graphic* Selectable::tinted() const {
  return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  if (isPressed()) return pressedColor;
  if (isHovered()) return highlightedColor;
  return normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) { pointerDown_ = true; }
void Selectable::OnPointerUp(const PointerEvent&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(const PointerEvent&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { pointerInside_ = false; }

void Selectable::LateUpdate() {
  if (Graphic* g = tinted()) g->SetTint(StateColor());
}

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  if (Graphic* g = tinted()) g->SetTint(normalColor);
}

}  // namespace pf
