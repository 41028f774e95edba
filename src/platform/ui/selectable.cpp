/*
 * Tints a widget's graphic to match its state. The pointer handlers only set flags, and LateUpdate
 * derives the colour anew, so a change in a surrounding group shows without any pointer event.
 */
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace pf {

// Searches again only when the scene's lookup version has changed. Only the holders are cached;
// their group state is read on each call.
const Selectable::Lookups& Selectable::Looked() const {
  const std::uint64_t version = Scene::lookupVersion();
  if (lookups_.version == version) return lookups_;
  lookups_.version = version;
  lookups_.ownGraphic = gameObject().GetComponent<Graphic>();
  lookups_.groupHolders = GroupHolders(gameObject());
  return lookups_;
}

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(Looked().groupHolders).interactable;
}

Graphic* Selectable::tinted() const { return targetGraphic ? targetGraphic : Looked().ownGraphic; }

Color Selectable::StateColor() const {
  // The order is the priority: disabled beats pressed, and pressed beats hovered.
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
  // Without this reset, a widget disabled while pressed would come back still pressed.
  pointerDown_ = pointerInside_ = false;
  if (Graphic* g = tinted()) g->SetTint(normalColor);
}

}  // namespace pf
