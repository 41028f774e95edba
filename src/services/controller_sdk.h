#pragma once
// The bridge to the maker's native services plug-in (ads, sharing,
// leaderboards, analytics, vibration). Calls go out as a function name and two text
// arguments ("strNull" when absent) to the native class SDK_JAVA_CLASS;
// answers come back as "<function>|<result>" messages to the scene object
// "ControllerSDK", method "ControllerSDKCallBack", between frames. A missing
// or failing plug-in is logged and the call has no effect. It answers the
// player record's questions (RecordServices) while it is awake.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/single.h"
#include "data/record_services.h"
#include "platform/native_bridge.h"
#include "platform/routine.h"

class ControllerSDK : public pf::ComponentOf<ControllerSDK, Single<ControllerSDK>>,
                      public pf::MessageReceiver,
                      public RecordServices {
 public:
  // The enumerator's name is the function name on the wire; the number stays in the game.
  enum class Func : std::int32_t {
    adsBanner = 0,
    adsBannerHide = 1,
    adsInterstitialAd = 2,
    adsVideoAdFetch = 3,
    adsVideoAdReady = 4,
    adsVideoAd = 5,
    adsIncentivizedAdFetch = 6,
    adsIncentivizedAdReady = 7,
    adsIncentivizedAd = 8,
    adsNative = 10,
    adsNativeHide = 11,
    GameCenter = 12,
    Leaderboards = 13,
    LeaderboardsScore = 14,
    Achievements = 15,
    AchievementsScore = 16,
    ShowPush = 17,
    EventStatic = 18,
    Share = 19,
    Good = 20,
    Guide = 23,
    init = 24,
    Chanel = 25,
    initAD = 26,
    Vibrate = 27,  // milliseconds, strength 1..255; no answer
  };

  static constexpr const char* SDK_JAVA_CLASS = "com.quorvel.sdk.ZanthPlugin";

  static std::string_view FuncName(Func func);
  // Exact, case-sensitive.
  static std::optional<Func> ParseFunc(std::string_view name);

  // Sends func with args: two give both, one gives it and "strNull", any
  // other count "strNull" twice. Logs "<func>:<arg>,<arg>,..." first.
  static void ControllerSDKCall(Func func, const std::vector<std::string>& args = {});
  // The same for the entry point with a text result; empty text on failure.
  static std::string ControllerSDKCallString(Func func, const std::vector<std::string>& args = {});

  // A video ad is ready: the plug-in answers exactly "1".
  static bool AdVideoAdReady();
  // A rewarded video is ready ("1"), or the developer switch is on.
  static bool AdIncentivizedAdReady();
  // Where the application's read-only files are, ending in a separator: on
  // a desktop, the asset root.
  static std::string AppContentPath();

  // An answer split into its function name and result ("adsVideoAd|1"); the
  // result is empty unless there is exactly one "|".
  struct Answer {
    std::string name;
    std::string result;
  };
  static Answer SplitAnswer(std::string_view s);
  // The receiver of the plug-in's answers.
  void ControllerSDKCallBack(const std::string& s);

  // --- services ---
  // Analytics event text.
  void EventReport(const std::string& msg) override;
  void AdBanner();
  // The banner, time seconds of game time from now.
  void ShowBanner(float time);
  void AdBannerHide();
  void AdInterstitialAd();
  void AdVideoAdFetch();
  void AdIncentivizedAdFetch();
  // A full-screen video ad when one is ready; else the answer "0" at once.
  void AdVideoAd();
  // A rewarded video when one is ready; else the answer "0" before this
  // returns. The caller has set the record's VideoTypeRelife and listens to
  // OnAdsIncentCallBack.
  void AdIncentivizedAd();
  // Only for players of more than five minutes.
  void AdNative();
  void AdNativeHide();
  // Shares the picture at image; empty text shares the game's own picture,
  // copied into the data folder first.
  void Shares(const std::string& image);
  void GameCenters();
  void ReportScore(const std::string& id, const std::string& score);
  void Achievement();
  void AchievementsScore(const std::string& id, const std::string& score);
  void ShowPush();
  void Goods();
  void Guides();
  void MainP();
  // A vibration of the phone: how long, and how strong (1 light .. 255 the
  // strongest the device has). A device without one ignores it.
  void Vibrates(std::int32_t milliseconds, std::int32_t strength);
  // Copies source to distance (replacing it), then waits for the frame's end.
  pf::Routine CopyFile(std::string source, std::string distance);

  // --- the plug-in's answers ---
  void AdBannerHideCallBack();
  void AdInterstitialAdCallBack(const std::string& result);
  void AdVideoAdCallBack(const std::string& result);
  void AdIncentivizedAdCallBack(const std::string& result);
  void ShareCallBack(bool success);

  // Coins a successful share earns.
  static constexpr std::int32_t kShareReward = 10;

  // --- what the player record asks ---
  bool VideoAdReady() override { return AdVideoAdReady(); }
  bool RewardedVideoReady() override { return AdIncentivizedAdReady(); }
  void ShowReviewPrompt() override { Guides(); }

  void Awake() override;
  void OnDestroy() override;
  bool ReceiveMessage(std::string_view method, const std::string& text) override;

 private:
  void Dispatch(Func func, const std::string& result);
  pf::Routine Init();
  pf::Routine BannerAfter(float time);
  // The developer switch of the player record: ad and share results are simulated.
  static bool DebugOn();
  static void ShowAdTest();
};
