/*
 * Shows the result of a finished game and carries out the player's choice of what comes next.
 * Awake looks up the widgets; each showing then brings back the video button and settles whether
 * the new-best badge or the plain best level is seen. A click goes from OnClick to Dispatch by the
 * button's object name, after which the numbers are read again from the player record. The answer
 * of a rewarded video arrives later through the message hub and counts here only while
 * VideoTypeRelife holds GetMoneyGameOver.
 */
#include "play/view_game_over.h"

#include <string>

#include "core/controller_message.h"
#include "core/static_data.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewGameOver)
BV_REGISTER_VIEW(ViewType::v_GameOver, ViewGameOver)

void ViewGameOver::Awake() {
  for (const char* path : {"Image/bottom/home", "Image/bottom/again", "Image/bottom/toplist",
                           "Image/btnAds", "Image/shop"})
    Listen(path);
  current = Widget<pf::Text>("Image/current");
  best = Widget<pf::Text>("Image/best");
  money = Widget<pf::Text>("Image/money/money");
  txtTime = Widget<pf::Text>("Image/totaltime");
  btnAds = Child("Image/btnAds");
  toplist = Child("Image/bottom/toplist");
  newBest = Child("Image/newbest");
  newBestLevel = Widget<pf::Text>("Image/newbest/level");
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewGameOver::OnEnable() {
  ControllerMessage::Get().OnAdsIncentCallBack.Subscribe(this, &ViewGameOver::OnVideoCallBack);
  // A rewarded video hides this button; without this line it would stay hidden at the next
  // showing.
  if (btnAds) btnAds->SetActive(true);
  if (toplist) toplist->SetActive(true);
  ShowNewBest();
}

void ViewGameOver::ShowNewBest() {
  const ControllerGameMain* turn = ControllerGameMain::Instance();
  const bool reached = turn && turn->newBest;
  if (best) best->gameObject().SetActive(!reached);
  if (pf::GameObject* caption = Child("Image/bestcaptionlocal")) caption->SetActive(!reached);
  if (!newBest) return;
  newBest->SetActive(reached);
  if (!reached) return;
  if (newBestLevel) newBestLevel->text = std::to_string(StaticData::TopLevel);
  auto* animation = newBest->GetComponent<pf::UiAnimation>();
  // With reduced motion the badge is simply there, already active, without the pop.
  if (animation && !MotionReduced()) animation->Play("show");
}

void ViewGameOver::OnDisable() {
  if (ControllerMessage* hub = ControllerMessage::Existing())
    hub->OnAdsIncentCallBack.Unsubscribe(this, &ViewGameOver::OnVideoCallBack);
}

void ViewGameOver::RefreshUI() {
  const ControllerData& record = *Single<ControllerData>::Instance();
  if (current) current->text = std::to_string(record.LevelGameOver);
  if (best) best->text = std::to_string(StaticData::TopLevel);
  if (money) money->text = std::to_string(record.MoneyInGame());
  if (txtTime) txtTime->text = ControllerDataBase::SecondToStri(record.GameTimeInGame());
}

void ViewGameOver::OnClick(pf::GameObject* go) {
  if (ControllerSound* sound = ControllerSound::Instance()) sound->PlayButtonDown();
  ControllerSDK::Get().EventReport(event_text::kGameOverClickPrefix + go->name());
  Dispatch(go->name());
  RefreshUI();
}

// Back leaves for the start screen, as "home" does.
void ViewGameOver::OnBack() { Press("Image/bottom/home"); }

void ViewGameOver::Dispatch(const std::string& name) {
  ControllerView& views = *ControllerView::Instance();
  ControllerSDK& sdk = *ControllerSDK::Instance();
  if (name == "home") {
    if (ControllerMessage* hub = ControllerMessage::Instance()) hub->OnHomeRequested.Fire();
  } else if (name == "again") {
    views.ShowUI(ViewType::v_GameMain, true, false);
    ControllerGameMain::Get().ReGame();
  } else if (name == "toplist") {
    sdk.Achievement();
  } else if (name == "btnAds") {
    if (!ControllerSDK::AdIncentivizedAdReady()) return;
    // Set before the video starts, because OnVideoCallBack compares it to tell this screen's
    // answer from one for the store or the continue screen.
    Single<ControllerData>::Get().VideoTypeRelife = VideoType::GetMoneyGameOver;
    sdk.AdIncentivizedAd();
  } else if (name == "shop") {
    views.ShowPop(ViewType::v_Shop, true);
  } else if (name == "facebook") {
    sdk.Shares("");
  }
}

void ViewGameOver::OnVideoCallBack(bool obj) {
  ControllerData& record = *Single<ControllerData>::Instance();
  if (record.VideoTypeRelife != VideoType::GetMoneyGameOver) return;
  if (obj) {
    if (btnAds) btnAds->SetActive(false);
    // The balance must grow before the game's coins are doubled. With a balance of 100 and 30
    // coins from the game, the balance becomes 130 and the screen shows 60; doubling first would
    // add 60.
    record.SetMoney(record.Money() + record.MoneyInGame());
    record.SetMoneyInGame(record.MoneyInGame() * 2);
    if (money) money->text = std::to_string(record.MoneyInGame());
  }
  // Cleared after a refusal too, so that a later answer is not taken for this one. The button
  // stays in that case and the player may try again.
  record.VideoTypeRelife = VideoType::Default;
}
