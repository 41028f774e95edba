/*
 * Drives the pause pop-up: Awake hooks up the buttons and finds the icons, and OnClick picks the
 * action from the clicked object's name. The actions go to the turn, sound and view controllers,
 * and RefreshUI then redraws from the player record and StaticData. Restart alone waits for an
 * answer before it acts.
 */
#include "menus/view_pause.h"

#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "menus/view_settlement.h"
#include "platform/component_registry.h"
#include "play/controller_game_main.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewPause)
BV_REGISTER_VIEW(ViewType::v_Pause, ViewPause)

namespace {

// These three helpers dereference the instance without a check, so the controllers must exist
// whenever a button is handled.
ControllerGameMain& Turn() { return *Single<ControllerGameMain>::Instance(); }
ControllerSound& Sounds() { return *Single<ControllerSound>::Instance(); }
ControllerView& Views() { return *Single<ControllerView>::Instance(); }

}  // namespace

void ViewPause::Awake() {
  // The last part of each path is the name OnClick compares, so renaming one of these objects
  // means changing both places.
  for (const char* path : {"center/continue", "center/home", "center/restart", "bottom/sound",
                           "bottom/music", "bottom/shop"})
    Listen(path);
  sounds_ = {Child("bottom/sound/on"), Child("bottom/sound/off")};
  musics_ = {Child("bottom/music/on"), Child("bottom/music/off")};
  best_ = Widget<ViewSettlement>("center/best");
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewPause::RefreshUI() {
  SetSounds();
  SetMusics();
  ShowBest();
}

void ViewPause::SetSounds() {
  if (const ControllerData* record = Single<ControllerData>::Instance())
    sounds_.Show(record->Sound());
}

void ViewPause::SetMusics() {
  if (const ControllerData* record = Single<ControllerData>::Instance())
    musics_.Show(record->Music());
}

// The best level kept so far next to the level this game has reached.
void ViewPause::ShowBest() {
  // The best-level widget is optional; the rest of the pop-up works without it.
  if (!best_) return;
  const LocalController* local = Single<LocalController>::Instance();
  best_->SetInfo(1, local ? local->GetText("pause_player") : "", StaticData::TopLevel,
                 StaticData::Level);
}

// A restart throws the game away, and its button sits right under
// "continue": it asks first, and the pause pop-up stays under the question.
void ViewPause::AskRestart() {
  const LocalController* local = Single<LocalController>::Instance();
  // The answer comes later through the callback. It captures nothing and looks the controllers up
  // when it runs, so it does not depend on this screen still existing.
  Views().ShowMessageBox(local ? local->GetText(kRestartQuestion) : "", [](bool yes) {
    // On "no" nothing changes: the game stays paused under the pop-up.
    if (!yes) return;
    Views().ShowPop(ViewType::v_Pause, false);
    Turn().mPauseGame(false);
    Turn().ReGame();
  });
}

// go must not be null, since its name is read at once.
void ViewPause::OnClick(pf::GameObject* go) {
  const std::string& name = go->name();
  if (name == "continue") {
    Turn().mPauseGame(false);
    Views().ShowPop(ViewType::v_Pause, false);
  } else if (name == "sound") {
    Sounds().Sound();
    // SetSounds reads the setting from the record, so it has to follow the Sound call; music below
    // works the same way.
    SetSounds();
  } else if (name == "music") {
    Sounds().Music();
    SetMusics();
  } else if (name == "restart") {
    AskRestart();
  } else if (name == "home") {
    // The home request is fired before the turn is unpaused and the main view is opened. Without a
    // hub the rest still runs.
    if (ControllerMessage* hub = ControllerMessage::Instance()) hub->OnHomeRequested.Fire();
    Turn().mPauseGame(false);
    Turn().MainGameView();
    Sounds().StopBg();
  } else if (name == "shop") {
    // The shop opens with the game still paused and this pop-up left in place.
    Views().ShowPop(ViewType::v_Shop, true);
  }
  // This and the base handling run after every branch, even for a name that matches none.
  RefreshUI();
  ViewBase::OnClick(go);
}

// Back goes on with the game.
void ViewPause::OnBack() { Press("center/continue"); }
