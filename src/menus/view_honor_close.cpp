#include "menus/view_honor_close.h"

#include "menus/view_honor.h"
#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(ViewHonorClose)

// The screen class is attached when the pop-up is made, after this object
// was built, so it is looked up on the first frame.
void ViewHonorClose::Start() {
  auto* button = gameObject().GetComponent<pf::Button>();
  ViewHonor* honor = gameObject().GetComponentInParent<ViewHonor>();
  if (!button || !honor) {
    pf::LogError("ViewHonorClose needs a Button on " + gameObject().name() +
                 " inside the honour pop-up");
    return;
  }
  pf::GameObject* self = &gameObject();
  button->onClick.AddListener([honor, self] { honor->OnClick(self); });
}
