/*
 * Loads the pop-up's parts in Awake and closes it through ControllerView in OnClick, which OnBack
 * and the separate close button both call.
 */
#include "menus/view_honor.h"

#include "platform/component_registry.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewHonor)
BV_REGISTER_VIEW(ViewType::v_Honor, ViewHonor)

void ViewHonor::Awake() {
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewHonor::OnClick(pf::GameObject*) {
  ControllerView::Get().ShowPop(ViewType::v_Honor, false);
}

void ViewHonor::OnBack() { OnClick(&gameObject()); }
