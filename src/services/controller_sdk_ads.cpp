// Ads through the bridge: banner, interstitial, video, rewarded video, native.
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"

namespace {

void PauseMusic() {
  if (ControllerSound* sound = ControllerSound::Instance()) sound->MusicSound(false);
}

}  // namespace

bool ControllerSDK::AdVideoAdReady() {
  // Needs exactly "1"; the empty text of a failed call therefore means no video.
  return ControllerSDKCallString(Func::adsVideoAdReady) == "1";
}

bool ControllerSDK::AdIncentivizedAdReady() {
  // The plug-in is asked first even when the developer switch is on; the switch only overrides a
  // negative answer.
  return ControllerSDKCallString(Func::adsIncentivizedAdReady) == "1" || DebugOn();
}

void ControllerSDK::AdBanner() { ShowBanner(25); }

void ControllerSDK::ShowBanner(float time) { StartRoutine(BannerAfter(time)); }

pf::Routine ControllerSDK::BannerAfter(float time) {
  co_await pf::WaitSeconds{time};
  ControllerSDKCall(Func::adsBanner);
}

void ControllerSDK::AdBannerHide() { ControllerSDKCall(Func::adsBannerHide); }

void ControllerSDK::AdInterstitialAd() {
  ControllerSDKCall(Func::adsInterstitialAd);
  EventReport(event_text::kInterstitialShown);
  if (DebugOn()) ShowAdTest();
}

void ControllerSDK::AdVideoAdFetch() { ControllerSDKCall(Func::adsVideoAdFetch); }

void ControllerSDK::AdIncentivizedAdFetch() { ControllerSDKCall(Func::adsIncentivizedAdFetch); }

void ControllerSDK::AdVideoAd() {
  if (!AdVideoAdReady()) {
    // Answering through the normal entry point lets the caller wait for one callback whether or
    // not a video was shown. The developer switch doesn't help here, as this ready check ignores
    // it.
    ControllerSDKCallBack("adsVideoAd|0");
    return;
  }
  // Must come before the answer, whose handler turns the music back on; the simulated answer below
  // arrives before this method returns.
  PauseMusic();
  ControllerSDKCall(Func::adsVideoAd);
  EventReport(event_text::kVideoShown);
  if (DebugOn()) {
    ShowAdTest();
    ControllerSDKCallBack("adsVideoAd|1");
  }
}

void ControllerSDK::AdIncentivizedAd() {
  if (!AdIncentivizedAdReady()) {
    ControllerSDKCallBack("adsIncentivizedAd|0");
    return;
  }
  PauseMusic();
  // The time is stored when the video is requested, whatever its result turns out to be.
  if (ControllerData* record = Single<ControllerData>::Instance())
    record->SetLastIncentVideo(ControllerDataBase::GetTimeSeconds());
  ControllerSDKCall(Func::adsIncentivizedAd);
  EventReport(event_text::kRewardedVideoShown);
  // Runs the listeners of OnAdsIncentCallBack inside this call, so callers must have set their
  // state beforehand.
  if (DebugOn()) ControllerSDKCallBack("adsIncentivizedAd|1");
}

void ControllerSDK::AdNative() {
  if (Single<ControllerData>::Instance() && Single<ControllerData>::Get().AdsShow())
    ControllerSDKCall(Func::adsNative);
}

void ControllerSDK::AdNativeHide() { ControllerSDKCall(Func::adsNativeHide); }
