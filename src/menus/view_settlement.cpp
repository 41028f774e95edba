/*
 * Fills one score row from its four stored values. Start and SetInfo both find the widgets first
 * and then write the values, so SetInfo does not depend on Start having run, and a later Start
 * shows the same values again.
 */
#include "menus/view_settlement.h"

#include "core/util.h"
#include "platform/component_registry.h"
#include "platform/ui.h"

PF_REGISTER_COMPONENT(ViewSettlement)

void ViewSettlement::Start() {
  LoadUI();
  LoadInfo();
}

void ViewSettlement::SetInfo(std::int32_t intsort, const std::string& strname, std::int32_t intkill,
                             std::int32_t intcombo) {
  Sort = intsort;
  playername = strname;
  Kill = intkill;
  KillCombo = intcombo;
  LoadUI();
  LoadInfo();
}

void ViewSettlement::LoadUI() {
  pf::GameObject* row = &gameObject();
  BG = Util::FindChild(row, "BG");
  sort1 = Util::FindChild(row, "sort1");
  sort2 = Util::FindChild(row, "sort2");
  sort3 = Util::FindChild(row, "sort3");
  TextSort = TextNamed("TextSort");
  TextName = TextNamed("TextName");
  TextKill = TextNamed("TextKill");
  TextKillCombo = TextNamed("TextKillCombo");
  TextGold = TextNamed("TextGold");
}

pf::Text* ViewSettlement::TextNamed(const char* name) {
  pf::GameObject* found = Util::FindChild(&gameObject(), name);
  return found ? found->GetComponent<pf::Text>() : nullptr;
}

void ViewSettlement::LoadInfo() {
  if (!sort1) return;
  for (pf::GameObject* medal : {sort1, sort2, sort3})
    if (medal) medal->SetActive(false);
  if (TextSort) TextSort->gameObject().SetActive(false);

  // Rank 2 shows sort2 and leaves the number hidden; rank 4 shows the text "4", as would 0 or a
  // missing medal object.
  pf::GameObject* medal = Sort == 1 ? sort1 : Sort == 2 ? sort2 : Sort == 3 ? sort3 : nullptr;
  if (medal) {
    medal->SetActive(true);
  } else if (TextSort) {
    TextSort->gameObject().SetActive(true);
    TextSort->text = std::to_string(Sort);
  }
  // Ranks 1 and 3 get the background, rank 2 does not.
  if (BG) BG->SetActive(Sort % 2 != 0);

  if (TextName) TextName->text = playername;
  if (TextKill) TextKill->text = std::to_string(Kill);
  if (TextKillCombo) TextKillCombo->text = std::to_string(KillCombo);
  // Integer division drops the remainder: 14 gives 2 coins, 4 gives 0.
  if (TextGold) TextGold->text = std::to_string(Kill / kKillsPerCoin);
}
