#include "ui/local_text.h"

#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(LocalText)

void LocalText::Start() { Local(); }

void LocalText::OnEnable() { Local(); }

void LocalText::TakeWidget() {
  if (text_) return;
  text_ = gameObject().GetComponent<pf::Text>();
  if (key.empty() && text_) key = text_->text;
}

void LocalText::Local() {
  TakeWidget();
  if (!text_ || !Single<LocalController>::Instance()) return;
  text_->text = key.empty() ? std::string() : Single<LocalController>::Get().GetText(key);
}
