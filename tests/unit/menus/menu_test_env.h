#pragma once
// The pause and settings pop-ups in a game: the play field with the turn
// controller (VolleySceneTest), the sound bank on the silent audio device,
// the UI root with the view manager, the localisation table in English, and
// stand-ins for the screens of other menus (start, in-game, shop, honour,
// help), so that what the pop-ups open can be seen without those screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controller_game.h"
#include "platform/audio.h"
#include "platform/prefab.h"
#include "platform/ui.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/system_language.h"
#include "ui/view_base.h"
#include "unit/balls/volley_scene_env.h"
#include "unit/board/board_test_env.h"
#include "unit/ui/screen_test_base.h"

namespace menu_test {

// A screen of another menu: only whether it shows matters here.
class StandInView : public pf::ComponentOf<StandInView, ViewBase> {};

class MenuTest : public screen_test::ScreenTestBase<game_test::VolleySceneTest> {
 protected:
  MenuTest() {
    SetLanguageOverride("english", nullptr);
    audio = engine().AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
    pf::InstallUiSystem(engine());
    input->SetScreenSize({1080, 1920});
  }
  ~MenuTest() override { ClearLanguageOverride(); }

  // The play field, then the menus' side of the game scene, then a new game.
  void SetUp() override {
    BuildPlayField();
    scene().CreateObject("LocalController")->AddComponent<LocalController>();
    sound = scene().Add(pf::BuildPrefab("Game/Sound"))->GetComponent<ControllerSound>();
    sound->LoadFile();
    // Present so that "home" finds it; disabled so that its start-up never runs.
    scene().CreateObject("ControllerGame")->AddComponent<ControllerGame>()->SetEnabled(false);
    views = pf::InstantiatePrefab("Game/Canvas")->GetComponent<ControllerView>();
    for (ViewType type : {ViewType::v_Start, ViewType::v_GameMain, ViewType::v_Shop,
                          ViewType::v_Honor, ViewType::v_Help})
      StandIn(type);
    StartNewGame();
  }

  void StandIn(ViewType type) {
    pf::GameObject* object =
        scene().CreateObject(std::string(ViewTypeName(type)), &views->gameObject());
    object->AddComponent<pf::RectTransform>()->FillParent();
    object->SetActive(false);
    views->dicUI[type] = object->AddComponent<StandInView>();
  }

  // Shows a pop-up as its opener does and lets one frame lay it out.
  template <class T>
  T* Open(ViewType type) {
    views->ShowPop(type, true);
    Frame();
    return Screen<T>(type);
  }

  // Every error line logged so far, one per line.
  std::string Errors() const {
    std::string errors;
    for (const pf::LogLine& line : log.lines())
      if (line.level == pf::LogLevel::Error) errors += line.text + "\n";
    return errors;
  }

  bool Playing(const ControllerSound::Clip& clip) { return sound->SourceOf(clip)->isPlaying(); }
  // So that the next press's click sound can be told apart.
  void SilenceClick() { sound->SourceOf(sound->button)->Stop(); }

  board_test::BoardSinglesReset singles;
  pf::AudioSystem* audio = nullptr;
  ControllerSound* sound = nullptr;
};

}  // namespace menu_test
