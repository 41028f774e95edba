#include "app/controller_game.h"

#include "achievements/achievement_controller.h"
#include "app/game_state_dump.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "play/controller_game_main.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"

// The play field is hidden as soon as the turn controller wakes, and a hidden
// controller is not found by lookup; so the scene's controllers are looked up
// here, at creation, and cached from then on.
void ControllerGame::Awake() {
  Single<ControllerSound>::Instance();
  Single<BoardController>::Instance();
  if (ControllerMessage* hub = ControllerMessage::Instance()) {
    hub->OnHomeRequested.Subscribe(this, &ControllerGame::MainView);
    hub->OnPlayRequested.Subscribe(this, &ControllerGame::StartGame);
  }
}

void ControllerGame::OnDestroy() {
  if (ControllerMessage* hub = ControllerMessage::Existing()) {
    hub->OnHomeRequested.Unsubscribe(this, &ControllerGame::MainView);
    hub->OnPlayRequested.Unsubscribe(this, &ControllerGame::StartGame);
  }
  Single<ControllerGame>::OnDestroy();
}

void ControllerGame::Start() {
  pf::SetTargetFrameRate(kFramesPerSecond);
  pf::SetKeepScreenAwake(true);
  InstallGameStateDump();
  if (!CheckScreens()) return;
  if (!Single<ControllerData>::Instance()) {
    pf::LogError("the game scene has no ControllerData; start-up stops here");
    return;
  }
  Single<ControllerData>::Get().LoadData();
  if (Single<AchievementController>::Instance()) Single<AchievementController>::Get().LoadData();
  LoadFile();
  MainView();
  Single<ControllerGameMain>::Get().LoadGame();
}

// Before anything is read or stored: a damaged screen stops the game with the
// scene's exit status rather than leaving the player on a screen with no way on.
bool ControllerGame::CheckScreens() {
  const std::vector<std::string> failures = ControllerView::Get().LoadAllScreens();
  if (failures.empty()) return true;
  for (const std::string& failure : failures) pf::LogError("start-up check: " + failure);
  pf::Engine::Current().Quit(pf::kSceneBuildFailedExitCode);
  return false;
}

void ControllerGame::MainView() { ControllerView::Get().MainView(); }

void ControllerGame::StartGame() {
  Single<ControllerSound>::Get().PlayBg();
  ControllerView::Get().StartGame();
  Single<ControllerGameMain>::Get().mStartGame();
}

// The sound bank first, then the tables: the board's kinds, then the ball
// catalogue, which marks the owned and selected balls from the record.
void ControllerGame::LoadFile() {
  Single<ControllerSound>::Get().LoadFile();
  Single<BoardController>::Get().LoadData();
  if (Single<VolleyController>::Instance())
    Single<VolleyController>::Get().LoadData();
  else
    pf::LogError("the game scene has no LittleBallLoads; no balls can be fired");
}

PF_REGISTER_COMPONENT(ControllerGame)
