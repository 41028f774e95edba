/*
 * Passes a pointer click on to the onClick listeners while IsInteractable holds.
 */
#include "platform/ui/button.h"

#include "platform/component_registry.h"

namespace pf {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

PF_REGISTER_COMPONENT(Button)

}  // namespace pf
