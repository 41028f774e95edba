#pragma once
// One row of a score list: a rank (a medal for the first three places, the
// number otherwise), a name, two counts and the coins of the first count.
// Every other rank has a background. The values are set in the scene or by
// SetInfo; the pause pop-up uses one row for the player's best.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"

namespace pf {
class Text;
}

class ViewSettlement : public pf::ComponentOf<ViewSettlement> {
 public:
  static constexpr std::int32_t kKillsPerCoin = 5;

  std::int32_t Sort = 0;
  std::string playername;
  std::int32_t Kill = 0;
  std::int32_t KillCombo = 0;

  // Found by name among the descendants by LoadUI.
  pf::GameObject* BG = nullptr;
  pf::GameObject* sort1 = nullptr;
  pf::GameObject* sort2 = nullptr;
  pf::GameObject* sort3 = nullptr;
  pf::Text* TextSort = nullptr;
  pf::Text* TextName = nullptr;
  pf::Text* TextKill = nullptr;
  pf::Text* TextKillCombo = nullptr;
  pf::Text* TextGold = nullptr;

  template <class F>
  static void Fields(F& f) {
    f.Field("Sort", &ViewSettlement::Sort);
    f.Field("playername", &ViewSettlement::playername);
    f.Field("Kill", &ViewSettlement::Kill);
    f.Field("KillCombo", &ViewSettlement::KillCombo);
  }

  ViewSettlement() = default;
  // A copy finds the widgets of its own row.
  ViewSettlement(const ViewSettlement& other)
      : ComponentOf(other),
        Sort(other.Sort),
        playername(other.playername),
        Kill(other.Kill),
        KillCombo(other.KillCombo) {}

  // Shows the values set in the scene.
  void Start() override;

  void SetInfo(std::int32_t intsort, const std::string& strname, std::int32_t intkill,
               std::int32_t intcombo);
  void LoadUI();
  // Nothing happens before LoadUI found the row's medals.
  void LoadInfo();

 private:
  pf::Text* TextNamed(const char* name);
};
