#pragma once
// The help pop-up (v_Help): how to play, and the aiming-mode switch. Every
// button of the pop-up closes it, except the switch, which flips the mode.
#include "ui/view_base.h"

class ViewHelp : public pf::ComponentOf<ViewHelp, ViewBase> {
 public:
  ViewHelp() = default;
  ViewHelp(const ViewHelp& other) : ComponentOf(other) {}

  void Awake() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
};
