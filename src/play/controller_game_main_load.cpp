// Start-up: rebuild the game in progress behind the start screen and resume
// it in the phase in which the application was left.
#include <string>

#include "achievements/achievement_controller.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "core/game_enums.h"
#include "core/saturating.h"
#include "core/static_data.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"

namespace {

void ReportLaunchState(GameState state) {
  if (ControllerSDK* sdk = Single<ControllerSDK>::Instance())
    sdk->EventReport(event_text::kLaunchStatePrefix + std::string(GameStateName(state)));
}

void RebuildBoardAndVolley(pf::Vec3 launch);

constexpr float kBannerDelaySeconds = 25;

// A game was left in play: the in-game screen and the play field come back.
void ResumePlay(ControllerGameMain& turn, ControllerData& data) {
  ControllerView::Get().ShowUI(ViewType::v_GameMain, true, false);
  if (turn.main) turn.main->SetActive(true);
  turn.SetBalls(StaticData::PlayerBalls);
  Single<ControllerSound>::Get().PlayBg();
  data.updateingame = true;
  Single<ControllerSDK>::Get().ShowBanner(kBannerDelaySeconds);
}

}  // namespace

void ControllerGameMain::LoadGame() {
  ControllerData* data = Single<ControllerData>::Instance();
  GameState saved = data->MGameState();
  ReportLaunchState(saved);
  data->CalcLogin();
  if (Single<AchievementController>::Instance())
    Single<AchievementController>::Get().ReportAchievementLogin();
  data->SetStartCountHistory(AddSaturated(data->StartCountHistory(), 1));

  if (saved == GameState::InGame || saved == GameState::GamePause || saved == GameState::GameRelife)
    ResumePlay(*this, *data);
  // Aiming only where the game was left aiming: a reopened continue offer
  // keeps the turn stopped until it ends (ShowRelifeView below).
  if (saved == GameState::InGame || saved == GameState::GamePause) ResetTurn(TurnPhase::Aiming);

  pf::Vec3 launch{StaticData::StartX(), StaticData::StartY(), 0};
  if (ArrowMark) ArrowMark->SetPosition(launch);
  StartPoint = launch;
  RebuildBoardAndVolley(launch);
  if (saved == GameState::GameRelife) ShowRelifeView();
  if (saved == GameState::GamePause) {
    ControllerView::Get().ShowPop(ViewType::v_Pause, true);
    mPauseGame(true);
  }
}

namespace {

// The grid of cells, refilled from the saved board, and the volley of the
// saved size, held at the launch point.
void RebuildBoardAndVolley(pf::Vec3 launch) {
  VolleyController* volley = Single<VolleyController>::Instance();
  if (volley && volley->BallBox) volley->BallBox->SetPosition(launch);
  BoardController* board = Single<BoardController>::Instance();
  board->LoadCube();
  board->LoadCubeData();
  if (!volley) return;
  volley->InitBallsFirst();
  volley->LoadBalls();
}

}  // namespace
