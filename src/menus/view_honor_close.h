#pragma once
// The honour pop-up's own way out: a button that hands its clicks to the
// ViewHonor above it, since that screen wires no button in code.
#include "platform/component.h"

class ViewHonorClose : public pf::ComponentOf<ViewHonorClose> {
 public:
  template <class F>
  static void Fields(F&) {}

  void Start() override;
};
