/*
 * Runs the main menu. Awake wires the buttons, widgets, start-level field and slide component;
 * OnEnable then refreshes coins and ball and subscribes to their changes, and OnDisable undoes the
 * subscriptions. OnClick turns a button's name into a pop-up, a service call or StartGame. The
 * level typed in the field is not kept here but written to the StartLevel of the ControllerData
 * record.
 */
#include "menus/view_start.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "achievements/achievement_controller.h"
#include "balls/little_ball_info.h"
#include "core/controller_message.h"
#include "core/saturating.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"
#include "ui/view_move_out.h"

PF_REGISTER_COMPONENT(ViewStart)
BV_REGISTER_VIEW(ViewType::v_Start, ViewStart)

namespace {

constexpr const char* kButtons[] = {"BG/top/ButtonStar",        "BG/top/Set",
                                    "BG/top/purchase/purchase", "BG/bot/bottom/Shop",
                                    "BG/bot/bottom/GameCenter", "BG/bot/bottom/achievement"};
constexpr float kBannerDelaySeconds = 25;

void ShowPopUp(ViewType type) {
  if (ControllerView* views = ControllerView::Instance()) views->ShowPop(type, true);
}

// A game cannot start below level 1 (the level is also its ball count), so
// anything else typed, a half-typed "-" or "" included, is not a level.
std::optional<std::int32_t> ParseStartLevel(std::string_view text) {
  std::int32_t level = 0;
  // from_chars stops at the first character that does not fit, so the end must be checked too:
  // "12a" reads 12 but is refused because "a" is left over. A number too large for 32 bits comes
  // back as an error, and "0" fails the lower bound.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (error != std::errc() || end != text.data() + text.size() || level < 1) return std::nullopt;
  return level;
}

}  // namespace

void ViewStart::Awake() {
  for (const char* path : kButtons) Listen(path);
  input = Widget<pf::InputField>("BG/top/InputField");
  money = Widget<pf::Text>("BG/top/purchase/money");
  ballselect = Widget<pf::Image>("BG/bot/balls/ballselect");
  toplist = Child("BG/bot/bottom/GameCenter");
  SetUpStartLevelField();
  // The slides need both halves, so they are set up once here and OnEnable and StartGame only
  // start the movement; both skip it while moveout is null.
  moveout = gameObject().AddComponent<ViewMoveOut>();
  moveout->Init(Widget<pf::RectTransform>("BG/top"), Widget<pf::RectTransform>("BG/bot"));
  loadTxt();
  loadImg();
  LoadLocal();
}

// The field is offered only when the record has DebugLevel set. Otherwise it is hidden and the
// start level is put back to 1.
void ViewStart::SetUpStartLevelField() {
  ControllerData* record = Single<ControllerData>::Instance();
  bool offered = record && record->DebugLevel;
  if (input) {
    // Set before the listener is added, so this first "1" is not written to StartLevel by it.
    input->SetText("1");
    input->gameObject().SetActive(offered);
    if (offered)
      input->onValueChanged.AddListener([](const std::string& text) {
        // Text that is not a level leaves the last good one in place: after typing "12" and
        // clearing the field, StartLevel is still 12. The record is looked up at each change, so
        // the listener holds no pointer to it or to this view.
        std::optional<std::int32_t> level = ParseStartLevel(text);
        if (level && Single<ControllerData>::Instance())
          Single<ControllerData>::Get().StartLevel = *level;
      });
  }
  // Runs even when the resource has no input field, so a level left in the record cannot carry
  // over while the field is not offered.
  if (record && !offered) record->StartLevel = 1;
}

void ViewStart::Start() { OnMoney(); }

void ViewStart::OnEnable() {
  if (moveout) moveout->MoveIn();
  OnMoney();
  OnSelectBallChange();
  if (toplist) toplist->SetActive(true);
  if (ControllerMessage* hub = ControllerMessage::Instance()) {
    hub->OnMoney.Subscribe(this, &ViewStart::OnMoney);
    hub->OnSelectBall.Subscribe(this, &ViewStart::OnSelectBallChange);
  }
}

void ViewStart::OnDisable() {
  if (ControllerMessage* hub = ControllerMessage::Existing()) {
    hub->OnMoney.Unsubscribe(this, &ViewStart::OnMoney);
    hub->OnSelectBall.Unsubscribe(this, &ViewStart::OnSelectBallChange);
  }
}

void ViewStart::OnMoney() {
  if (money && Single<ControllerData>::Instance())
    money->text = std::to_string(Single<ControllerData>::Get().Money());
}

void ViewStart::OnSelectBallChange() {
  ControllerData* record = Single<ControllerData>::Instance();
  if (!ballselect || !record) return;
  // A ball missing from the dictionary, a null entry or a ball without a sprite leaves the present
  // picture as it is.
  auto kind = record->dicBall.find(record->SelectBall());
  if (kind == record->dicBall.end() || !kind->second) return;
  if (auto sprite = kind->second->mSprite()) ballselect->sprite = sprite;
}

void ViewStart::OnClick(pf::GameObject* go) {
  const std::string& name = go->name();
  // Reported before the dispatch, so a name that no branch below handles is reported too.
  if (ControllerSDK* sdk = ControllerSDK::Instance())
    sdk->EventReport(event_text::kStartScreenClickPrefix + name);
  ViewBase::OnClick(go);
  if (name == "ButtonStar") {
    StartGame();
  } else if (name == "Shop") {
    ShowPopUp(ViewType::v_Shop);
  } else if (name == "Set") {
    ShowPopUp(ViewType::v_Set);
  } else if (name == "GameCenter") {
    if (ControllerSDK* sdk = ControllerSDK::Instance()) sdk->GameCenters();
  } else if (name == "purchase") {
    ShowPopUp(ViewType::v_Purchase);
  } else if (name == "achievement") {
    if (Single<AchievementController>::Instance())
      Single<AchievementController>::Get().ShowAchievement();
  } else if (name == "Good") {
    if (ControllerSDK* sdk = ControllerSDK::Instance()) sdk->Goods();
  }
}

void ViewStart::StartGame() {
  if (moveout) moveout->MoveOut();
  if (ControllerMessage* hub = ControllerMessage::Instance()) hub->OnPlayRequested.Fire();
  if (ControllerSDK* sdk = ControllerSDK::Instance()) sdk->ShowBanner(kBannerDelaySeconds);
  // The count is raised with a saturating add, so at its limit it stays there instead of wrapping
  // round.
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetPlayCount(AddSaturated(record->PlayCount(), 1));
}
