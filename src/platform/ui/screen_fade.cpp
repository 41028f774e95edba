#include "platform/ui/screen_fade.h"

#include "platform/component_registry.h"
#include "platform/ui/rect_transform.h"

namespace pf {

ScreenFade::ScreenFade() {
  color = Color{0, 0, 0, 1};
  raycastTarget = false;
}

void ScreenFade::Awake() {
  if (RectTransform* rect = rectTransform()) rect->FillParent();
}

PF_REGISTER_COMPONENT(ScreenFade)

}  // namespace pf
