/*
 * Fades the image linearly: FadeTo stores both ends and the duration, and Update counts the time
 * left down and sets the opacity.
 */
#include "platform/ui/screen_fade.h"

#include "platform/component_registry.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"

namespace pf {

ScreenFade::ScreenFade() {
  color = Color{0, 0, 0, 1};
  raycastTarget = false;
}

void ScreenFade::Awake() {
  if (RectTransform* rect = rectTransform()) rect->FillParent();
}

void ScreenFade::FadeTo(float alpha, float seconds) {
  from_ = fadeAlpha();
  to_ = alpha;
  if (seconds <= 0) {
    SetFadeAlpha(alpha);
    left_ = duration_ = 0;
    return;
  }
  left_ = duration_ = seconds;
}

void ScreenFade::Update() {
  if (left_ <= 0) return;
  left_ -= UnscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    SetFadeAlpha(to_);
    return;
  }
  // left_ runs from duration_ to 0, so fading 1 to 0 with a quarter left gives 0.25.
  SetFadeAlpha(to_ + (from_ - to_) * (left_ / duration_));
}

PF_REGISTER_COMPONENT(ScreenFade)

}  // namespace pf
