/*
 * Loads the pop-up's parts in Awake and closes it through ControllerView on any click; OnBack
 * takes the same path.
 */
#include "menus/view_ad.h"

#include "platform/component_registry.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewAD)
BV_REGISTER_VIEW(ViewType::v_ADTest, ViewAD)

void ViewAD::Awake() {
  loadTxt();
  loadImg();
  LoadLocal();
  LoadButton();
}

void ViewAD::OnClick(pf::GameObject*) { ControllerView::Get().ShowPop(ViewType::v_ADTest, false); }

void ViewAD::OnBack() { OnClick(&gameObject()); }
