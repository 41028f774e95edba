/*
 * Sells a level skip and a coin gift for a watched video. ShowMoveSkip and ShowMoveGetMoney check
 * their conditions, pause the game and open a yes/no box; a no resumes play, while a yes keeps the
 * pause and requests the video. The result reaches OnVideoADCall, which reads the record's
 * VideoTypeRelife to learn what was being paid for, so that field must keep its value while the
 * video runs.
 */
#include "play/controller_ad.h"

#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "play/controller_game_main.h"
#include "services/coin_gift.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(ControllerAD)

namespace {

void PauseGame(bool pause) {
  if (ControllerGameMain* turn = ControllerGameMain::Instance()) turn->mPauseGame(pause);
}

void Report(const char* event) {
  if (ControllerSDK* sdk = ControllerSDK::Instance()) sdk->EventReport(event);
}

std::string Text(const char* key) {
  return Single<LocalController>::Instance() ? Single<LocalController>::Get().GetText(key)
                                             : std::string(key);
}

}  // namespace

bool ControllerAD::ShowMoveSkip() {
  if (!showMoveSkip) return false;
  if (StaticData::Level >= kSkipToLevel || StaticData::TopLevel < kSkipToLevel ||
      !ControllerSDK::AdIncentivizedAdReady())
    return false;
  // Spent only when the prompt really opens: with no video ready the flag stays set and a later
  // turn can still offer the skip. Level 12 with a best of 60 qualifies; a best of 49 does not.
  showMoveSkip = false;
  Report("跳关界面弹出");
  PauseGame(true);
  Ask("moveskip", &ControllerAD::ShowMoveMessageCallBack);
  return true;
}

void ControllerAD::ShowMoveMessageCallBack(bool show) { Answered(show, VideoType::SkipLevel); }

bool ControllerAD::ShowMoveGetMoney() {
  if (!Single<ControllerData>::Instance() || !Single<ControllerData>::Get().ShowIncentVideo())
    return false;
  Report("游戏内金币界面弹出");
  PauseGame(true);
  Ask("movemoney", &ControllerAD::ShowMoveGetMoneyCallBack);
  return true;
}

void ControllerAD::ShowMoveGetMoneyCallBack(bool show) {
  Answered(show, VideoType::GetMoneyInGame);
}

// A yes asks for the video; a no lets the game go on.
void ControllerAD::Answered(bool show, VideoType purpose) {
  if (show)
    AskForVideo(purpose);
  else
    PauseGame(false);
}

void ControllerAD::OnVideoADCall(bool obj) {
  PauseGame(false);
  ControllerMessage::Get().OnAdsIncentCallBack.Unsubscribe(this, &ControllerAD::OnVideoADCall);
  ControllerData& record = *Single<ControllerData>::Instance();
  if (record.VideoTypeRelife == VideoType::SkipLevel) {
    if (obj) {
      // The new game's first board step brings it to the skip level with as many balls.
      record.StartLevel = kSkipToLevel;
      ControllerGameMain::Get().ReGame();
      // ReGame takes the ball count from StartLevel, so it goes back to 1 only afterwards; left at
      // 50, the next ordinary new game would show 50 balls too.
      record.StartLevel = 1;
    }
    record.VideoTypeRelife = VideoType::Default;
  }
  if (record.VideoTypeRelife == VideoType::GetMoneyInGame) {
    if (obj) {
      GrantCoinGift(record);
      ControllerMessage* hub = ControllerMessage::Instance();
      if (hub->OnData.HasSubscribers()) hub->OnData.Fire();
    }
    record.VideoTypeRelife = VideoType::Default;
  }
}

void ControllerAD::AskForVideo(VideoType purpose) {
  // Listener and purpose are set before the request, so a result delivered at once still finds
  // both.
  ControllerMessage::Get().OnAdsIncentCallBack.Subscribe(this, &ControllerAD::OnVideoADCall);
  Single<ControllerData>::Get().VideoTypeRelife = purpose;
  ControllerSDK::Get().AdIncentivizedAd();
}

void ControllerAD::Ask(const char* key, void (ControllerAD::*answer)(bool)) {
  ControllerView::Get().ShowMessageBox(Text(key),
                                       [this, answer](bool yes) { (this->*answer)(yes); });
}
