#include "app/game_state_dump.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "achievements/achievement_controller.h"
#include "achievements/view_achievement.h"
#include "achievements/view_un_lock_achievement.h"
#include "app/drawn_dump.h"
#include "app/layout_dump.h"
#include "balls/little_ball.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "board/little_block.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/automation.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"

namespace {

// 56 [kind, life] pairs, column by column from the bottom row up, as the
// saved board orders them; none until start-up has made the cells, since a
// dump can be asked for in any frame.
nlohmann::json Board() {
  nlohmann::json cells = nlohmann::json::array();
  BoardController* board = Single<BoardController>::Instance();
  if (!board) return cells;
  for (auto& column : board->Array2Cube)
    for (LittleBlock* cell : column) {
      if (!cell) return nlohmann::json::array();
      cells.push_back({static_cast<int>(cell->MBlockType()), cell->Life()});
    }
  return cells;
}

nlohmann::json Balls() {
  nlohmann::json out = nlohmann::json::array();
  if (!Single<VolleyController>::Instance()) return out;
  for (LittleBall* ball : Single<VolleyController>::Get().lstFireBall) {
    pf::Vec3 p = ball->gameObject().position();
    out.push_back({p.x, p.y});
  }
  return out;
}

// The screens shown now, bottom to top of the drawing order.
nlohmann::json VisibleScreens() {
  nlohmann::json names = nlohmann::json::array();
  ControllerView* views = pf::ActiveScene().FindObjectOfType<ControllerView>();
  if (!views) return names;
  std::vector<std::pair<int, ViewType>> shown;
  for (auto& [type, screen] : views->dicUI)
    if (screen->Active()) shown.emplace_back(screen->gameObject().siblingIndex(), type);
  std::sort(shown.begin(), shown.end());
  for (auto& [order, type] : shown) names.push_back(ViewTypeName(type));
  return names;
}

nlohmann::json Overlay() {
  ControllerView* views = pf::ActiveScene().FindObjectOfType<ControllerView>();
  if (!views || !views->screenFadeTexture) return nullptr;
  return views->screenFadeTexture->gameObject().activeSelf() ? views->screenFadeTexture->alpha()
                                                             : 0.0f;
}

bool Shown(const pf::Component* view) { return view && view->gameObject().activeInHierarchy(); }

// Ids ascending rather than in table order, so a script can compare them
// without knowing how the table is laid out. The banner is active exactly
// while it slides in, stays and slides out.
nlohmann::json Achievements() {
  const AchievementController* tracker = Single<AchievementController>::Instance();
  if (!tracker) return nullptr;
  std::vector<std::int32_t> unlocked;
  for (const AchievementItem& item : tracker->dicAchievemet)
    if (!item.locked) unlocked.push_back(item._id);
  std::sort(unlocked.begin(), unlocked.end());
  return {{"unlocked", unlocked},
          {"list", Shown(tracker->achievementList)},
          {"banner", Shown(tracker->unlock)}};
}

}  // namespace

nlohmann::json GameStateDump() {
  nlohmann::json j;
  if (ControllerData* data = Single<ControllerData>::Instance()) {
    j["GameState"] = GameStateName(data->MGameState());
    j["money"] = data->Money();
    j["MoneyTemp"] = data->MoneyTemp;
  }
  j["timeScale"] = pf::TimeScale();
  j["Level"] = StaticData::Level;
  j["TopLevel"] = StaticData::TopLevel;
  j["TotalLevel"] = StaticData::TotalLevel;
  j["PlayerBalls"] = StaticData::PlayerBalls;
  j["PlayerBallsTemp"] = ControllerData::PlayerBallsTemp;
  j["StartX"] = StaticData::StartX();
  j["StartY"] = StaticData::StartY();
  j["CanShot"] = StaticData::CanShot;
  if (ControllerGameMain* turn = pf::ActiveScene().FindObjectOfType<ControllerGameMain>())
    j["TurnPhase"] = TurnPhaseName(turn->phase());
  j["board"] = Board();
  j["balls"] = Balls();
  j["visible"] = VisibleScreens();
  j["overlay"] = Overlay();
  j["achievements"] = Achievements();
  j["layout"] = LayoutDump();
  j["layout"].update(DrawnDump());
  j["aim"] = AimDump();
  return j;
}

void InstallGameStateDump() { pf::SetStateDumpProvider(GameStateDump); }
