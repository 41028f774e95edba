#pragma once
// The "on" and "off" marks of a switch on the pause and settings pop-ups:
// exactly one of them shows, the one of the setting.
#include "platform/game_object.h"

struct SwitchMarks {
  pf::GameObject* on = nullptr;
  pf::GameObject* off = nullptr;

  // The setting's mark is shown before the other one is hidden.
  void Show(bool setting) const;
};
