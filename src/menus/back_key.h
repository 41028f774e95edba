#pragma once
// The back key: Escape on the desktop, the back button on a phone. Each press
// goes to the front-most thing on screen, which does what its own close or
// back button would: the promotion picture closes, the achievement list
// closes, otherwise the front-most screen of the view manager takes it
// (ViewBase::OnBack). Nothing happens while a main screen is changing behind
// the fade, since what is in front is about to change.
#include "platform/component.h"

class ViewBase;

class BackKey : public pf::ComponentOf<BackKey> {
 public:
  template <class F>
  static void Fields(F&) {}

  void Update() override;

  // The view manager's visible screen drawn last, or nullptr.
  static ViewBase* FrontScreen();
};
