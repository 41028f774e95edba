#include "ui/view_messagebox.h"

#include <utility>

#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewMessagebox)
BV_REGISTER_VIEW(ViewType::v_Messagebox, ViewMessagebox)

void ViewMessagebox::Awake() {
  for (const char* path : {"close", "yes", "no", "ok"}) Listen(path);
  txtContent = Widget<pf::Text>("Panel/content");
  yes = Child("yes");
  no = Child("no");
  ok = Child("ok");
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewMessagebox::Show(const std::string& msg, std::function<void(bool)> OnClick) {
  OnClickCallBack = std::move(OnClick);
  ShowForm(msg, true);
}

void ViewMessagebox::Show(const std::string& msg) { ShowForm(msg, false); }

void ViewMessagebox::ShowForm(const std::string& msg, bool question) {
  ViewBase::Show();
  if (ok) ok->SetActive(!question);
  if (yes) yes->SetActive(question);
  if (no) no->SetActive(question);
  if (txtContent) txtContent->text = msg;
}

void ViewMessagebox::OnClick(pf::GameObject* go) {
  const std::string& name = go->name();
  // Copied: the callback may ask the next question, which replaces it.
  if (auto callback = OnClickCallBack; callback && (name == "yes" || name == "no"))
    callback(name == "yes");
  ControllerView::Get().ShowPop(ViewType::v_Messagebox, false);
  ViewBase::OnClick(go);
}

// Back declines a question ("no", so an offer that paused the game lets it
// go on) and acknowledges a notice.
void ViewMessagebox::OnBack() {
  pf::GameObject* answer = ok && ok->activeSelf() ? ok : no;
  if (answer) OnClick(answer);
}
