#include "menus/view_help.h"

#include "menus/view_control.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewHelp)
BV_REGISTER_VIEW(ViewType::v_Help, ViewHelp)

namespace {

// The aiming-mode switch is a button of its own: the player reads its new
// mode on the pop-up instead of seeing it close.
bool IsModeSwitch(pf::GameObject& root, const pf::GameObject* go) {
  for (const ViewControl* control : root.GetComponentsInChildren<ViewControl>(true))
    if (control->btnCont && &control->btnCont->gameObject() == go) return true;
  return false;
}

}  // namespace

void ViewHelp::Awake() {
  loadTxt();
  loadImg();
  LoadLocal();
  LoadButton();
}

void ViewHelp::OnClick(pf::GameObject* go) {
  ViewBase::OnClick(go);
  if (IsModeSwitch(gameObject(), go)) return;
  ControllerView::Get().ShowPop(ViewType::v_Help, false);
}

// Any button of the pop-up closes it; the pop-up itself stands for one.
void ViewHelp::OnBack() { OnClick(&gameObject()); }
