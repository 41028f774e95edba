/*
 * Runs the countdown in which a lost game can still be continued, and ends the game when it runs
 * out. RefreshUI arms the count through ReSet and Update ticks it down. Paying coins settles at
 * once, while a video pauses the game until OnVideoADCallBack gets the answer. Too few coins open
 * the store instead, whose OnBuy event brings control back through OnBuyCoin. countingDown is
 * cleared before a game is continued or ended, so Update cannot end it afterwards.
 */
#include "play/view_relife.h"

#include <string>

#include "core/controller_message.h"
#include "core/saturating.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewRelife)
BV_REGISTER_VIEW(ViewType::v_Relife, ViewRelife)

namespace {

void PauseGame(bool pause) {
  if (ControllerGameMain* turn = ControllerGameMain::Instance()) turn->mPauseGame(pause);
}

}  // namespace

void ViewRelife::Awake() {
  Listen("Image/btns/ButtonReLife_jinbi");
  Listen("Image/btns/ButtonReLife_shipin");
  txtTime = Widget<pf::Text>("Image/Time/Time");
  txtCoin = Widget<pf::Text>("Image/btns/ButtonReLife_jinbi/Text");
  btnrelife = Child("Image/btns/ButtonReLife_shipin");
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewRelife::OnEnable() {
  // A coin continue leaves this false, so the buttons would stay dead at the next showing without
  // it.
  alife = true;
  ControllerMessage* hub = ControllerMessage::Instance();
  hub->OnBuy.Subscribe(this, &ViewRelife::OnBuyCoin);
  hub->OnAdsIncentCallBack.Subscribe(this, &ViewRelife::OnVideoADCallBack);
  if (btnrelife) btnrelife->SetActive(Single<ControllerData>::Get().RelifeVideoReady());
}

void ViewRelife::OnDisable() {
  ControllerMessage* hub = ControllerMessage::Existing();
  if (!hub) return;  // the scene is ending
  hub->OnBuy.Unsubscribe(this, &ViewRelife::OnBuyCoin);
  hub->OnAdsIncentCallBack.Unsubscribe(this, &ViewRelife::OnVideoADCallBack);
}

void ViewRelife::ReSet() {
  // Starting at a full second makes the next Update tick at once: the text goes straight to 4,
  // then 3, 2, 1 and 0 a second apart, and the tick to -1 ends the game about five seconds after
  // the start.
  sinceTick = 1;
  count = kCountFrom;
  countingDown = true;
  if (txtCoin) txtCoin->text = std::to_string(Single<ControllerData>::Get().RelifeCost());
}

void ViewRelife::Update() {
  sinceTick += pf::DeltaTime();
  if (sinceTick < 1 || !countingDown) return;
  // The time past the full second is dropped, so a frame of 2.5 seconds costs the player one tick,
  // not two.
  sinceTick = 0;
  count -= 1;
  if (ControllerSound* sound = ControllerSound::Instance()) sound->PlayCountDown();
  if (txtTime) txtTime->text = std::to_string(count);
  if (count < 0) GameOver();
}

void ViewRelife::OnClick(pf::GameObject* go) {
  ViewBase::OnClick(go);
  if (!alife) return;
  if (go->name() == "ButtonReLife_jinbi")
    ContinueWithCoins();
  else if (go->name() == "ButtonReLife_shipin")
    ContinueWithVideo();
}

void ViewRelife::ContinueWithCoins() {
  ControllerData& record = *Single<ControllerData>::Instance();
  const std::int32_t price = record.RelifeCost();
  if (record.Money() < price) {
    // alife stays true on this path, so the buttons still work when the player comes back from the
    // store. A balance equal to the price is enough and does not come here.
    countingDown = false;
    PauseGame(true);
    ControllerView::Get().ShowPop(ViewType::v_Purchase, true);
    return;
  }
  // Cleared before the coins are taken, so a second tap cannot pay twice.
  alife = false;
  countingDown = false;
  record.SetMoney(record.Money() - price);
  ControllerGameMain::Get().RelifeSucceeded();
  ControllerSDK::Get().EventReport(event_text::kCoinContinue);
  record.SetRelifeCount(AddSaturated(record.RelifeCount(), 1));
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub->OnMoneyC.HasSubscribers()) hub->OnMoneyC.Fire(-price);
  if (hub->OnData.HasSubscribers()) hub->OnData.Fire();
}

void ViewRelife::ContinueWithVideo() {
  Single<ControllerData>::Get().VideoTypeRelife = VideoType::Relife;
  // countingDown stays true: the pause alone holds the count, so after a refused video it goes on
  // from the same number.
  PauseGame(true);
  ControllerSDK::Get().AdIncentivizedAd();
}

void ViewRelife::OnVideoADCallBack(bool obj) {
  ControllerData& record = *Single<ControllerData>::Instance();
  if (record.VideoTypeRelife != VideoType::Relife) return;
  if (obj)
    relife();
  else
    PauseGame(false);
  record.VideoTypeRelife = VideoType::Default;
}

void ViewRelife::OnBuyCoin() {
  // Runs whenever the store closes, even if nothing was gained. The count starts over: left at 2,
  // it is back at 5.
  PauseGame(false);
  ReSet();
}

void ViewRelife::relife() {
  countingDown = false;
  ControllerGameMain::Get().RelifeSucceeded();
  ControllerData& record = *Single<ControllerData>::Instance();
  // Video continues are counted apart from the coin ones in RelifeCount, and stored with the day
  // of the latest.
  record.SetVideoRelifeDate(pf::ShortDate(pf::DateOf(pf::Now())));
  record.SetRelifeVideo(AddSaturated(record.RelifeVideo(), 1));
}

// The count stops first: the game ends once, even if the screen is hidden a frame late.
void ViewRelife::GameOver() {
  countingDown = false;
  ControllerGameMain::Get().GameOver();
}

// Back declines the offer: the game is over, as when the count runs out.
// Not once a continue is under way (coins paid, or the game paused for a
// video or the coin store, which then stands in front anyway).
void ViewRelife::OnBack() {
  if (alife && countingDown && Single<ControllerData>::Get().MGameState() == GameState::GameRelife)
    GameOver();
}
