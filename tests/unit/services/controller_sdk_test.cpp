/*
 * Checks the bridge between the game and the native plug-in in both directions. Outgoing calls
 * become a function name and two strings, with strNull in place of an absent argument, and go to
 * the native class registered under FakePlugin::kName. Answers come back as one text, name and
 * result around a bar, which SplitAnswer cuts and ControllerSDKCallBack takes in. The first two
 * tests check names and splitting alone; those on ServicesBridge run the calls against a fake, a
 * failing or an absent plug-in and read the captured log.
 */
#include "services/controller_sdk.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/native_bridge.h"
#include "unit/core/game_test_env.h"

using Func = ControllerSDK::Func;

TEST(PluginFunctionNames, AreTheEnumeratorNamesAndReadBackExactly) {
  struct Case {
    Func func;
    int value;
    const char* name;
  };
  // Both the number and the spelling are fixed here, since the name is what the plug-in receives.
  // The numbers are not continuous: 9, 21 and 22 have no row, so inserting or reordering
  // enumerators must not shift the others.
  const Case cases[] = {
      {Func::adsBanner, 0, "adsBanner"},
      {Func::adsBannerHide, 1, "adsBannerHide"},
      {Func::adsInterstitialAd, 2, "adsInterstitialAd"},
      {Func::adsVideoAdFetch, 3, "adsVideoAdFetch"},
      {Func::adsVideoAdReady, 4, "adsVideoAdReady"},
      {Func::adsVideoAd, 5, "adsVideoAd"},
      {Func::adsIncentivizedAdFetch, 6, "adsIncentivizedAdFetch"},
      {Func::adsIncentivizedAdReady, 7, "adsIncentivizedAdReady"},
      {Func::adsIncentivizedAd, 8, "adsIncentivizedAd"},
      {Func::adsNative, 10, "adsNative"},
      {Func::adsNativeHide, 11, "adsNativeHide"},
      {Func::GameCenter, 12, "GameCenter"},
      {Func::Leaderboards, 13, "Leaderboards"},
      {Func::LeaderboardsScore, 14, "LeaderboardsScore"},
      {Func::Achievements, 15, "Achievements"},
      {Func::AchievementsScore, 16, "AchievementsScore"},
      {Func::ShowPush, 17, "ShowPush"},
      {Func::EventStatic, 18, "EventStatic"},
      {Func::Share, 19, "Share"},
      {Func::Good, 20, "Good"},
      {Func::Guide, 23, "Guide"},
      {Func::init, 24, "init"},
      {Func::Chanel, 25, "Chanel"},
      {Func::initAD, 26, "initAD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.func), c.value) << c.name;
    EXPECT_EQ(ControllerSDK::FuncName(c.func), c.name);
    EXPECT_EQ(ControllerSDK::ParseFunc(c.name), c.func) << c.name;
  }
  // Reading a name back is exact: another case, a trailing space or an empty text gives no
  // function instead of a near match.
  EXPECT_EQ(ControllerSDK::ParseFunc("share"), std::nullopt);
  EXPECT_EQ(ControllerSDK::ParseFunc("Share "), std::nullopt);
  EXPECT_EQ(ControllerSDK::ParseFunc(""), std::nullopt);
}

TEST(PluginAnswers, SplitIntoFunctionAndResultAtASingleBar) {
  struct Case {
    const char* text;
    const char* name;
    const char* result;
  };
  // A result counts only with exactly one bar. Without a bar, or with two as in
  // "adsIncentivizedAd|1|1", the name is still the first part but the result is empty, so such a
  // text cannot pass for a watched video.
  const Case cases[] = {
      {"adsIncentivizedAd|1", "adsIncentivizedAd", "1"},
      {"adsIncentivizedAd|0", "adsIncentivizedAd", "0"},
      {"adsIncentivizedAd", "adsIncentivizedAd", ""},
      {"adsIncentivizedAd|1|1", "adsIncentivizedAd", ""},
      {"Share|", "Share", ""},
  };
  for (const Case& c : cases) {
    const ControllerSDK::Answer a = ControllerSDK::SplitAnswer(c.text);
    EXPECT_EQ(a.name, c.name) << c.text;
    EXPECT_EQ(a.result, c.result) << c.text;
  }
}

class ServicesBridge : public game_test::GameTest {
 protected:
  pf::LogCapture log;
};

TEST_F(ServicesBridge, PassesNoneOneOrTwoArgumentsAndStrNullForTheRest) {
  game_test::FakePlugin plugin;
  ControllerSDK::ControllerSDKCall(Func::adsBanner);
  ControllerSDK::ControllerSDKCall(Func::Share, {"/data/share.jpg"});
  ControllerSDK::ControllerSDKCall(Func::LeaderboardsScore, {"trandle_00", "120"});
  // The plug-in takes at most two arguments. With three, none is passed on and both places hold
  // strNull, while the log line still lists all of them, each followed by a comma.
  ControllerSDK::ControllerSDKCall(Func::AchievementsScore, {"a", "b", "c"});
  using Call = game_test::FakePlugin::Call;
  EXPECT_EQ(plugin.calls, (std::vector<Call>{{"adsBanner", "strNull", "strNull"},
                                             {"Share", "/data/share.jpg", "strNull"},
                                             {"LeaderboardsScore", "trandle_00", "120"},
                                             {"AchievementsScore", "strNull", "strNull"}}));
  EXPECT_TRUE(log.Contains("AchievementsScore:a,b,c,"));
  EXPECT_TRUE(log.Contains("adsBanner:"));
}

TEST_F(ServicesBridge, AnEventReportLogsTheCallBeforeMakingIt) {
  game_test::FakePlugin plugin;
  bool loggedBefore = false;
  pf::NativeClass spy;
  // The spy looks at the log at the moment of the native call, which a check after the call could
  // not tell. It then records the call in the fake's list so that the arguments can be compared as
  // usual.
  spy.call = [&](const std::string& f, const std::string& a, const std::string& b) {
    loggedBefore = log.Contains(pf::LogLevel::Info, "EventStatic:分享,");
    plugin.calls.push_back({f, a, b});
  };
  // Takes the place of the fake's own class, as both use the same name.
  pf::RegisterNativeClass(game_test::FakePlugin::kName, spy);

  SceneController<ControllerSDK>()->EventReport("分享");
  EXPECT_TRUE(loggedBefore);
  EXPECT_EQ(plugin.calls,
            (std::vector<game_test::FakePlugin::Call>{{"EventStatic", "分享", "strNull"}}));
}

TEST_F(ServicesBridge, AMissingPluginIsLoggedAndTheGameGoesOn) {
  // No FakePlugin is created in this test, so no class is registered under the name. The call must
  // only log, and the text call must give an empty string.
  ControllerSDK::ControllerSDKCall(Func::adsBanner);
  EXPECT_TRUE(log.Contains("not find java classcom.quorvel.sdk.ZanthPlugin"));
  EXPECT_EQ(ControllerSDK::ControllerSDKCallString(Func::adsVideoAdReady), "");
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "not find func"));
}

TEST_F(ServicesBridge, AFailingPluginIsLoggedAndTheGameGoesOn) {
  pf::NativeClass failing;
  failing.call = [](const std::string&, const std::string&, const std::string&) {
    throw std::runtime_error("no such method");
  };
  // callString left empty: calling it fails as well.
  pf::RegisterNativeClass(game_test::FakePlugin::kName, failing);

  ControllerSDK::ControllerSDKCall(Func::Good);
  // The exception's text is appended to the message without a space, hence "funcno".
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "not find funcno such method"));
  // Cleared so that the error of the first call cannot satisfy the check on the second.
  log.Clear();
  EXPECT_EQ(ControllerSDK::ControllerSDKCallString(Func::adsIncentivizedAdReady), "");
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "not find func"));
  // This class was registered by hand, so it is removed by hand, or later tests would find the
  // failing plug-in.
  pf::UnregisterNativeClass(game_test::FakePlugin::kName);
}

TEST_F(ServicesBridge, ATextCallReturnsThePluginsAnswerWithoutACallLogLine) {
  game_test::FakePlugin plugin;
  plugin.stringAnswer = "1";
  EXPECT_EQ(ControllerSDK::ControllerSDKCallString(Func::adsVideoAdReady), "1");
  EXPECT_EQ(plugin.stringCalls,
            (std::vector<game_test::FakePlugin::Call>{{"adsVideoAdReady", "strNull", "strNull"}}));
  // Unlike ControllerSDKCall, the text call writes no line with its name and arguments.
  EXPECT_FALSE(log.Contains("adsVideoAdReady:"));
}

TEST_F(ServicesBridge, NamesItsObjectSoThePluginsMessagesReachIt) {
  engine().AddSystem(std::make_unique<pf::NativeMessageSystem>());
  ControllerSDK* sdk = SceneController<ControllerSDK>();
  // The plug-in addresses its messages by object name, so renaming this object would cut off its
  // answers.
  EXPECT_EQ(sdk->gameObject().name(), "ControllerSDK");

  pf::SendNativeMessage("ControllerSDK", "ControllerSDKCallBack", "adsVideoAd|1");
  // The message system added above delivers the message during a step, so the log is read only
  // after one.
  engine().Step(0.016);
  EXPECT_TRUE(log.Contains("ControllerSDKCallBack:adsVideoAd|1"));
}

TEST_F(ServicesBridge, AnAnswerForAnUnknownFunctionIsDroppedWithAnError) {
  ControllerSDK* sdk = SceneController<ControllerSDK>();
  sdk->ControllerSDKCallBack("adsRocket|1");
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "adsRocket"));
  log.Clear();
  // An empty answer is dropped silently, while an unknown name leaves an error that quotes it.
  sdk->ControllerSDKCallBack("");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServicesBridge, TakesOnlyTheCallBackMethod) {
  ControllerSDK* sdk = SceneController<ControllerSDK>();
  EXPECT_TRUE(sdk->ReceiveMessage("ControllerSDKCallBack", "Share|1"));
  // False tells the sender that the method was not taken; only the one callback name is accepted
  // from outside.
  EXPECT_FALSE(sdk->ReceiveMessage("OnShare", "1"));
}
