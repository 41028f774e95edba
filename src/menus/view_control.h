#pragma once
// The aiming-mode switch: pull (drag down, the default) or push (drag up).
// Each press flips the mode of the player record, which stores it; the
// label names the mode and the "select" mark shows while pulling. Placed on
// the settings pop-up; the aiming input reads the mode.
#include "platform/component.h"
#include "platform/game_object.h"

namespace pf {
class Button;
class Text;
}  // namespace pf

class ViewControl : public pf::ComponentOf<ViewControl> {
 public:
  pf::Button* btnCont = nullptr;
  pf::Text* txtFashe = nullptr;
  pf::GameObject* select = nullptr;

  template <class F>
  static void Fields(F& f) {
    f.Field("btnCont", &ViewControl::btnCont);
    f.Field("txtFashe", &ViewControl::txtFashe);
    f.Field("select", &ViewControl::select);
  }

  void Start() override;
  void OnEnable() override;

  void OnClick(pf::GameObject* go);
  void RefreshUI();
};
