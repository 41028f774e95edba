/*
 * Offers coins for a watched video and keeps the offer's cover in step with the cooldown and with
 * whether a video is ready. SetTimeCD works out that state at each showing and again on every
 * OnTimeHistory event. A tap on the offer goes through StartVideo, which blocks the store and
 * marks the video as MoneyShop; OnVideoCallBack lifts the block and pays out only under that mark.
 * Close decides whether the game goes on and fires OnBuy, which the continue screen uses to
 * restart its countdown.
 */
#include "play/view_purchase.h"

#include <string>

#include "core/controller_message.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "services/coin_gift.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/view_base.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewPurchase)
BV_REGISTER_VIEW(ViewType::v_Purchase, ViewPurchase)

namespace {

constexpr const char* kOffer = "TOOL/ScrollRect/Grid/AdsMoney";

std::string Local(const char* key) {
  // Without a LocalController the key itself serves as the text.
  return Single<LocalController>::Instance() ? Single<LocalController>::Get().GetText(key)
                                             : std::string(key);
}

void SetText(pf::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void SetShown(pf::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The pause pop-up keeps the game paused until the player leaves it, so a
// store opened from its shop leaves the pause alone.
bool PausePopUpShown() {
  ViewBase* pause = ControllerView::Get().Registered(ViewType::v_Pause);
  return pause && pause->Active();
}

}  // namespace

void ViewPurchase::Awake() {
  Listen("back");
  Listen(std::string(kOffer) + "/AdsMoney");
  money = Widget<pf::Text>("money/money");
  grid = Child("TOOL/ScrollRect/Grid");
  cover = Child("cover");
  moneyVideo = Widget<pf::Text>(std::string(kOffer) + "/price/price");
  getmoneyVideo = Widget<pf::Text>(std::string(kOffer) + "/time");
  getMoneyVideoCover = Child(std::string(kOffer) + "/cover");
  SetShown(Child("TOOL/Panelitem"), false);
  if (Single<ControllerData>::Instance())
    SetText(moneyVideo, std::to_string(Single<ControllerData>::Get().MoneyADvalue));
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewPurchase::Start() { StartRoutine(ShowList()); }

// The list area appears a frame after the store first shows, once its
// layout has been worked out. A frame, not a physics step: the store is also
// opened over a paused game, where physics steps stand still.
pf::Routine ViewPurchase::ShowList() {
  co_await pf::NextFrame{};
  if (grid && grid->parent()) grid->parent()->SetActive(true);
}

void ViewPurchase::OnEnable() {
  SetTimeCD();
  // A store closed before its video answered was no longer subscribed, so the blocker could still
  // be up from that showing.
  SetShown(cover, false);
  if (ControllerMessage* hub = ControllerMessage::Instance()) {
    hub->OnAdsIncentCallBack.Subscribe(this, &ViewPurchase::OnVideoCallBack);
    hub->OnTimeHistory.Subscribe(this, &ViewPurchase::OnTimeHistory);
  }
}

void ViewPurchase::OnDisable() {
  if (ControllerMessage* hub = ControllerMessage::Existing()) {
    hub->OnAdsIncentCallBack.Unsubscribe(this, &ViewPurchase::OnVideoCallBack);
    hub->OnTimeHistory.Unsubscribe(this, &ViewPurchase::OnTimeHistory);
  }
}

// With seconds left, the offer is covered and shows them. At zero, an offer already uncovered is
// left as it is; a covered one opens if a video is ready, and otherwise stays covered with the
// no-video text until a later call finds one. From 2 seconds left, calls a second apart show 2,
// then 1, then uncover the offer or explain why not.
void ViewPurchase::SetTimeCD() {
  ControllerData* record = Single<ControllerData>::Instance();
  if (!record || !getMoneyVideoCover) return;
  const std::int32_t left = record->ADMoneyShow();
  if (left > 0) {
    SetText(getmoneyVideo, ControllerDataBase::SecondToStri(left));
    getMoneyVideoCover->SetActive(true);
  } else if (!getMoneyVideoCover->activeSelf()) {
    return;
  } else if (ControllerSDK::AdIncentivizedAdReady()) {
    SetText(getmoneyVideo, Local("GetMoneyvedio"));
    getMoneyVideoCover->SetActive(false);
  } else {
    SetText(getmoneyVideo, Local("noadstosee"));
  }
}

void ViewPurchase::OnTimeHistory() { SetTimeCD(); }

void ViewPurchase::OnClick(pf::GameObject* go) {
  const std::string& name = go->name();
  if (name == "back")
    Close();
  else if (name == "AdsMoney")
    StartVideo();
  RefreshUI();
  ViewBase::OnClick(go);
}

void ViewPurchase::OnBack() { Press("back"); }

void ViewPurchase::Close() {
  if (!PausePopUpShown())
    if (ControllerGameMain* game = ControllerGameMain::Instance()) game->mPauseGame(false);
  ControllerView::Get().ShowPop(ViewType::v_Purchase, false);
  // OnBuy fires on every close, with or without new coins, so a listener must not read it as a
  // purchase.
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnBuy.HasSubscribers()) hub->OnBuy.Fire();
}

void ViewPurchase::StartVideo() {
  ControllerData& record = *Single<ControllerData>::Instance();
  // Cooldown and readiness are checked again at the tap, since SetTimeCD does not look again at
  // the readiness of a video once the offer is uncovered.
  if (record.ADMoneyShow() > 0 || !ControllerSDK::AdIncentivizedAdReady()) return;
  record.ADMoneyCount();
  // The blocker and the purpose are set before the video is requested, so they hold even if the
  // answer comes back inside that call.
  SetShown(cover, true);
  record.VideoTypeRelife = VideoType::MoneyShop;
  if (ControllerSDK* sdk = ControllerSDK::Instance()) sdk->AdIncentivizedAd();
}

void ViewPurchase::OnVideoCallBack(bool obj) {
  // Lifted before the purpose is checked, so an answer meant for another screen does not leave the
  // store blocked.
  SetShown(cover, false);
  ControllerData& record = *Single<ControllerData>::Instance();
  if (record.VideoTypeRelife != VideoType::MoneyShop) return;
  if (obj) {
    // The gift comes first, so that RefreshUI and the OnMoney listeners read the balance after it.
    GrantCoinGift(record);
    RefreshUI();
    ControllerMessage* hub = ControllerMessage::Instance();
    if (hub && hub->OnMoney.HasSubscribers()) hub->OnMoney.Fire();
    if (ControllerSound* sound = ControllerSound::Instance()) sound->PlayBuy();
  }
  record.VideoTypeRelife = VideoType::Default;
}

void ViewPurchase::RefreshUI() {
  if (ControllerData* record = Single<ControllerData>::Instance())
    SetText(money, std::to_string(record->Money()));
}
