/*
 * Runs the settings pop-up. Awake wires the buttons and finds the marks and the time text, OnClick
 * acts on the name of the pressed object, and the Set methods repaint the marks from the
 * ControllerData record. The view keeps no copy of a setting, so a repaint reads the record again.
 * Between OnEnable and OnDisable it is subscribed to OnTimeHistory, which rewrites the play time.
 */
#include "menus/view_set.h"

#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewSet)
BV_REGISTER_VIEW(ViewType::v_Set, ViewSet)

namespace {

ControllerSound& Sounds() { return *Single<ControllerSound>::Instance(); }
ControllerView& Views() { return *Single<ControllerView>::Instance(); }

}  // namespace

void ViewSet::Awake() {
  for (const char* path : {"Grid/sound", "Grid/music", "Grid/motion", "Grid/mainpage", "Grid/honor",
                           "Grid/help", "close"})
    Listen(path);
  txtTime = Widget<pf::Text>("time");
  sounds_ = {Child("Grid/sound/on"), Child("Grid/sound/off")};
  musics_ = {Child("Grid/music/on"), Child("Grid/music/off")};
  motions_ = {Child("Grid/motion/on"), Child("Grid/motion/off")};
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewSet::OnEnable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Instance())
    hub->OnTimeHistory.Subscribe(this, &ViewSet::OnTimeHistoryChange);
}

void ViewSet::OnDisable() {
  if (ControllerMessage* hub = Single<ControllerMessage>::Existing())
    hub->OnTimeHistory.Unsubscribe(this, &ViewSet::OnTimeHistoryChange);
}

void ViewSet::RefreshUI() {
  SetSound();
  SetMusic();
  SetMotion();
  OnTimeHistoryChange();
}

void ViewSet::SetSound() {
  if (const ControllerData* record = Single<ControllerData>::Instance())
    sounds_.Show(record->Sound());
}

void ViewSet::SetMusic() {
  if (const ControllerData* record = Single<ControllerData>::Instance())
    musics_.Show(record->Music());
}

void ViewSet::SetMotion() {
  if (const ControllerData* record = Single<ControllerData>::Instance())
    motions_.Show(record->ReduceMotion());
}

// Runs as the hub's callback and also from RefreshUI, so the text does not have to wait for the
// next counted second to be right.
void ViewSet::OnTimeHistoryChange() {
  const ControllerData* record = Single<ControllerData>::Instance();
  if (txtTime && record) txtTime->text = ControllerData::SecondToStri(record->GameTimeHistory());
}

void ViewSet::OnClick(pf::GameObject* go) {
  // The name is the last part of a path wired in Awake: "Grid/sound" arrives here as "sound".
  const std::string& name = go->name();
  if (name == "close") {
    Views().ShowPop(ViewType::v_Set, false);
  } else if (name == "sound") {
    Sounds().Sound();
    SetSound();
  } else if (name == "music") {
    Sounds().Music();
    SetMusic();
  } else if (name == "motion") {
    if (ControllerData* record = Single<ControllerData>::Instance())
      record->SetReduceMotion(!record->ReduceMotion());
  } else if (name == "mainpage") {
    Single<ControllerSDK>::Get().MainP();
  } else if (name == "honor") {
    Views().ShowPop(ViewType::v_Honor, true);
  } else if (name == "help") {
    Views().ShowPop(ViewType::v_Help, true);
  }
  // The motion branch flips the record without touching its marks; this repaint is what shows the
  // new state.
  RefreshUI();
  ViewBase::OnClick(go);
}

// Back goes through the close button, so closing stays written in one place, the "close" branch of
// OnClick.
void ViewSet::OnBack() { Press("close"); }
