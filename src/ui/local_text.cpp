/*
 * Start takes the text widget, adopts its authored text as the key when none is set, and calls
 * Local, which writes the key's translation.
 */
#include "ui/local_text.h"

#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(LocalText)

void LocalText::Start() {
  text_ = gameObject().GetComponent<pf::Text>();
  if (key.empty() && text_) key = text_->text;
  Local();
}

void LocalText::OnEnable() { Local(); }

void LocalText::Local() {
  if (!text_ || !Single<LocalController>::Instance()) return;
  text_->text = key.empty() ? std::string() : Single<LocalController>::Get().GetText(key);
}
