/*
 * Zeroes both offsets of the object's rectangle on Awake, so its edges lie on its anchors.
 */
#include "ui/view_scale.h"

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(ViewScale)

void ViewScale::Awake() {
  rect_ = gameObject().GetComponent<pf::RectTransform>();
  if (!rect_) return;
  rect_->SetOffsetMin({0, 0});
  rect_->SetOffsetMax({0, 0});
}
