#pragma once
// The honour pop-up (v_Honor): the credits and a small roll of honour. Its
// code wires no button; the close button carries ViewHonorClose.
#include "ui/view_base.h"

class ViewHonor : public pf::ComponentOf<ViewHonor, ViewBase> {
 public:
  ViewHonor() = default;
  ViewHonor(const ViewHonor& other) : ComponentOf(other) {}

  void Awake() override;
  // Closes the pop-up, without the click sound.
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
};
