/*
 * Looks the renderer up once in Start and then averages each channel: red and green give (0.5,
 * 0.5, 0, 1).
 */
#include "board/color_go.h"

#include "platform/component_registry.h"

PF_REGISTER_COMPONENT(ColorGo)

void ColorGo::Start() { renderer_ = gameObject().GetComponent<pf::Renderer>(); }

void ColorGo::Update() {
  if (!renderer_) return;
  renderer_->color = {(colorStart.r + colorEnd.r) / 2, (colorStart.g + colorEnd.g) / 2,
                      (colorStart.b + colorEnd.b) / 2, (colorStart.a + colorEnd.a) / 2};
}
