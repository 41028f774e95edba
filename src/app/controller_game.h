#pragma once
// Start-up of the game scene: engine settings, the player record, the data
// tables and the start screen, in a fixed order, then the game in progress is
// rebuilt and resumed (ControllerGameMain::LoadGame). Also the way from the
// start screen into play.
#include "core/single.h"
#include "platform/component.h"

class ControllerGame : public pf::ComponentOf<ControllerGame, Single<ControllerGame>> {
 public:
  static constexpr int kFramesPerSecond = 60;

  // Registers the scene's controllers while the whole scene is still shown,
  // and answers the screens' requests through the event hub.
  void Awake() override;
  void OnDestroy() override;
  // Runs the start-up sequence once every controller of the scene is awake.
  void Start() override;

  void LoadFile();
  // The start screen, hiding the other screens.
  void MainView();
  // From the start screen into play: music, the in-game screen, and a new
  // or the resumed game.
  void StartGame();

 private:
  // Loads every screen; false (and the game quits with exit status 2) when one cannot be.
  bool CheckScreens();
};
