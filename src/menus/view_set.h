#pragma once
// The settings pop-up of the start screen: the sound, music and "reduce
// motion" switches,
// the total play time (kept up to date while shown), the aiming-mode switch
// (a ViewControl in the resource), and the way to the maker's page, the
// credits and the help.
//
// Children looked up: "Grid/sound", "Grid/music", "Grid/motion", "Grid/mainpage",
// "Grid/honor", "Grid/help", "close" (buttons, dispatched by name);
// "time" (the play time text); "Grid/sound/on|off", "Grid/music/on|off",
// "Grid/motion/on|off" (switch marks; "on" while motion is reduced).
#include "menus/view_set_switch.h"
#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Text;
}

class ViewSet : public pf::ComponentOf<ViewSet, ViewBase> {
 public:
  pf::Text* txtTime = nullptr;

  ViewSet() = default;
  ViewSet(const ViewSet& other) : ComponentOf(other) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RefreshUI() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;

  void SetSound();
  void SetMusic();
  void SetMotion();
  // The player record counted another second of play.
  void OnTimeHistoryChange();

 private:
  SwitchMarks sounds_;
  SwitchMarks musics_;
  SwitchMarks motions_;
};
