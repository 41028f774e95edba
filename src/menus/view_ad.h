#pragma once
// The ad test pop-up (v_ADTest): stands in for an ad while the developer
// switch is on. Any button closes it.
#include "ui/view_base.h"

class ViewAD : public pf::ComponentOf<ViewAD, ViewBase> {
 public:
  ViewAD() = default;
  ViewAD(const ViewAD& other) : ComponentOf(other) {}

  void Awake() override;
  // Closes the pop-up, without the click sound.
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
};
