#pragma once
// The message box: a question with "yes" and "no" (or a notice with "ok").
// Shown through ControllerView::ShowMessageBox; the answer goes to the one
// callback stored by the last question asked.
#include <functional>
#include <string>

#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Text;
}

class ViewMessagebox : public pf::ComponentOf<ViewMessagebox, ViewBase> {
 public:
  pf::Text* txtContent = nullptr;
  pf::GameObject* yes = nullptr;
  pf::GameObject* no = nullptr;
  pf::GameObject* ok = nullptr;
  std::function<void(bool)> OnClickCallBack;

  ViewMessagebox() = default;
  ViewMessagebox(const ViewMessagebox& other) : ComponentOf(other) {}

  // The yes/no form; replaces any earlier callback.
  void Show(const std::string& msg, std::function<void(bool)> OnClick);
  // The notice form; keeps the stored callback.
  void Show(const std::string& msg);
  using ViewBase::Show;

  void Awake() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;

 private:
  void ShowForm(const std::string& msg, bool question);
};
