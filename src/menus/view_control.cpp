/*
 * Flips the pull or push mode in the player record, then redraws from the record, so the label and
 * mark show what it actually holds.
 */
#include "menus/view_control.h"

#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(ViewControl)

void ViewControl::Start() {
  if (!btnCont) return;
  pf::GameObject* button = &btnCont->gameObject();
  btnCont->onClick.AddListener([this, button] { OnClick(button); });
}

// Redraws whenever the object is enabled, so a mode changed while it was hidden shows correctly.
void ViewControl::OnEnable() { RefreshUI(); }

void ViewControl::OnClick(pf::GameObject*) {
  ControllerData* record = Single<ControllerData>::Instance();
  if (!record) return;
  record->SetControlTypeDown(!record->ControlTypeDown());
  RefreshUI();
}

void ViewControl::RefreshUI() {
  const ControllerData* record = Single<ControllerData>::Instance();
  if (!record) return;
  const bool pulling = record->ControlTypeDown();
  // Without a LocalController the label keeps its old text, while the mark below still follows the
  // mode.
  if (txtFashe && Single<LocalController>::Instance())
    txtFashe->text = Single<LocalController>::Get().GetText(pulling ? "downfire" : "upfire");
  if (select) select->SetActive(pulling);
}
