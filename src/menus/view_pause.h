#pragma once
// The pause pop-up over a game in progress: continue, restart (it asks first,
// in the message box), or leave for the start screen; the sound and music
// switches; the ball shop; and a row with the player's best level beside the
// level of this game.
//
// Children looked up: "center/continue", "center/home", "center/restart",
// "bottom/sound", "bottom/music", "bottom/shop" (buttons, dispatched by
// name); "bottom/sound/on|off", "bottom/music/on|off" (switch marks);
// "center/best" (a ViewSettlement row).
#include "menus/view_set_switch.h"
#include "platform/game_object.h"
#include "ui/view_base.h"

class ViewSettlement;

class ViewPause : public pf::ComponentOf<ViewPause, ViewBase> {
 public:
  // The localisation key of the question asked before a restart.
  static constexpr const char* kRestartQuestion = "pause_restart_ask";

  ViewPause() = default;
  ViewPause(const ViewPause& other) : ComponentOf(other) {}

  void Awake() override;
  void RefreshUI() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;

  void SetSounds();
  void SetMusics();

 private:
  void ShowBest();
  void AskRestart();

  SwitchMarks sounds_;
  SwitchMarks musics_;
  ViewSettlement* best_ = nullptr;
};
