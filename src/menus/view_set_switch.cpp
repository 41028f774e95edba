/*
 * Switches a pair of marks to match a setting, skipping null marks.
 */
#include "menus/view_set_switch.h"

void SwitchMarks::Show(bool setting) const {
  pf::GameObject* shown = setting ? on : off;
  pf::GameObject* hidden = setting ? off : on;
  if (shown) shown->SetActive(true);
  if (hidden) hidden->SetActive(false);
}
