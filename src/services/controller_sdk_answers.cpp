// What the game does with the plug-in's answers.
#include <string>

#include "core/controller_message.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/log.h"
#include "services/controller_sdk.h"
#include "services/video_type_name.h"
#include "sound/controller_sound.h"

namespace {

// Ads pause the music; every ad answer lets it play again (if the switch is on).
void ResumeMusic() {
  if (ControllerSound* sound = ControllerSound::Instance()) sound->MusicSound(true);
}

}  // namespace

void ControllerSDK::AdBannerHideCallBack() {
  EventReport(event_text::kBannerClosed);
  // A closed banner is requested again after 300 game seconds, five minutes.
  ShowBanner(300);
}

// The result is ignored: shown or not, the music resumes.
void ControllerSDK::AdInterstitialAdCallBack(const std::string&) { ResumeMusic(); }

void ControllerSDK::AdVideoAdCallBack(const std::string&) { ResumeMusic(); }

void ControllerSDK::AdIncentivizedAdCallBack(const std::string& result) {
  ResumeMusic();
  // Read when the answer arrives, not when the video was requested, so VideoTypeRelife must stay
  // unchanged in between. Without a record the event reports Default.
  const VideoType purpose = Single<ControllerData>::Instance()
                                ? Single<ControllerData>::Get().VideoTypeRelife
                                : VideoType::Default;
  EventReport(event_text::kRewardedVideoPrefix + VideoTypeName(purpose) + "_" + result);
  ControllerMessage* hub = ControllerMessage::Instance();
  // Subscribers get true only for exactly "1"; "0" and an empty result both arrive as false.
  if (hub && hub->OnAdsIncentCallBack.HasSubscribers())
    hub->OnAdsIncentCallBack.Fire(result == "1");
}

// Reached from the plug-in's answer and from the hub's OnShare, which Awake subscribes to; each
// successful call pays the reward again.
void ControllerSDK::ShareCallBack(bool success) {
  pf::LogInfo(std::string("ShareCallBack:") + (success ? "True" : "False"));
  if (!success) return;
  EventReport(event_text::kShareSent);
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetMoney(record->Money() + kShareReward);
  ControllerMessage* hub = ControllerMessage::Instance();
  // Fired after the coins are added, so a balance of 90 already reads 100 for listeners.
  if (hub && hub->OnShareSent.HasSubscribers()) hub->OnShareSent.Fire();
}
