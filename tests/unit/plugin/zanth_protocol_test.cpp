// The wire as the game sees it: function names in, "<func>|<result>" answers
// out to the object "ControllerSDK", delivered in a later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

using Strings = std::vector<std::string>;
using zanth::OverlayKind;

class ZanthProtocol : public PluginTest {};

struct ReadinessCase {
  const char* settings;
  const char* answer;
};

class ZanthReadiness : public PluginTest, public ::testing::WithParamInterface<ReadinessCase> {};

// Each query is checked against the same expected text, so a row holds for both kinds of ad. The
// rows also show that the reward setting plays no part in readiness: "ads=ready,reward=close"
// still answers "1" and "ads=none,reward=watch" still answers "0".
TEST_P(ZanthReadiness, BothQueriesAnswerBySetting) {
  Install(GetParam().settings);
  EXPECT_EQ(Ask("adsVideoAdReady"), GetParam().answer);
  EXPECT_EQ(Ask("adsIncentivizedAdReady"), GetParam().answer);
  EXPECT_EQ(Ask("EventStatic"), "");  // no other function has a text answer
}

INSTANTIATE_TEST_SUITE_P(Table, ZanthReadiness,
                         ::testing::Values(ReadinessCase{"ads=ready", "1"},
                                           ReadinessCase{"ads=ready,reward=close", "1"},
                                           ReadinessCase{"ads=none", "0"},
                                           ReadinessCase{"ads=none,reward=watch", "0"}));

// Off must leave no trace on either side: neither the class the game would look up nor the engine
// system behind it.
TEST_F(ZanthProtocol, OffRegistersNoPlugin) {
  Install("off");
  EXPECT_EQ(pf::FindNativeClass(kPluginClass), nullptr);
  EXPECT_EQ(engine().system<zanth::ZanthPluginSystem>(), nullptr);
}

TEST_F(ZanthProtocol, AVideoAdEndsAfterThreeSecondsOfRealTimeWhileTheGameIsPaused) {
  Install();
  // With the time scale at 0 game time stands still, so an ad timed by the game's clock would
  // never end here.
  pf::SetTimeScale(0);
  Step();
  const double start = pf::RealTimeSinceStart();
  Call("adsVideoAd");
  EXPECT_EQ(Showing(), OverlayKind::Video);
  StepSeconds(2.9);
  EXPECT_EQ(AnswerTexts(), Strings{});
  // 2.9 + 0.2 = 3.1 seconds, enough to pass the three-second end and the extra frame that the
  // delivery takes.
  StepSeconds(0.2);
  ASSERT_EQ(AnswerTexts(), Strings{"adsVideoAd|1"});
  // The answer arrives one frame after the ad's time is up, hence 3 + kFrame and not 3.
  EXPECT_NEAR(answers().received[0].realTime - start, 3 + kFrame, 1e-6);
  EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(ZanthProtocol, AnInterstitialStaysUntilItsCloseControlIsTapped) {
  Install();
  Call("adsInterstitialAd");
  // Ten times the length of a video ad, so a time limit applied to interstitials by mistake would
  // show up here.
  StepSeconds(30);
  Tap(zanth::CenterOf(Layout().card));
  EXPECT_EQ(Showing(), OverlayKind::Interstitial);
  EXPECT_EQ(AnswerTexts(), Strings{});
  // The answer is read straight after the tap with no Step between, so the test relies on Tap
  // running the frames that deliver it.
  Tap(zanth::CenterOf(Layout().closeButton));
  EXPECT_EQ(AnswerTexts(), Strings{"adsInterstitialAd|1"});
  EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(ZanthProtocol, WithoutAdsEveryAdIsAnsweredZeroAtTheNextFrameAndNothingShows) {
  Install("ads=none");
  Call("adsInterstitialAd");
  Call("adsVideoAd");
  Call("adsIncentivizedAd");
  Call("adsBanner");
  EXPECT_EQ(AnswerTexts(), Strings{});  // never inside the call
  Step();
  // Four calls but three answers, in the order of the calls: a banner that cannot show is not
  // reported to the game.
  EXPECT_EQ(AnswerTexts(), (Strings{"adsInterstitialAd|0", "adsVideoAd|0", "adsIncentivizedAd|0"}));
  EXPECT_EQ(Showing(), std::nullopt);
  EXPECT_FALSE(Overlays().bannerShown());
}

// How a rewarded video ends under each reward setting and player action.
struct RewardCase {
  const char* settings;
  double secondsBeforeClose;  // < 0: the player never taps Close
  bool stillShowingAtTheEnd;
  Strings answers;
};

class ZanthRewardedVideo : public PluginTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ZanthRewardedVideo, AnswersByHowItEnded) {
  const RewardCase& c = GetParam();
  Install(c.settings);
  Call("adsIncentivizedAd");
  // 0 would still mean a tap, made without waiting first; a negative value leaves the ad alone.
  if (c.secondsBeforeClose >= 0) {
    StepSeconds(c.secondsBeforeClose);
    Tap(zanth::CenterOf(Layout().closeButton));
  }
  // Ten seconds outlast the five-second countdown, so an ad that ends by itself has done so by
  // now. After a tap they also give a second, unwanted answer time to arrive, which the exact
  // comparison below would catch.
  StepSeconds(10);
  EXPECT_EQ(AnswerTexts(), c.answers);
  EXPECT_EQ(Showing().has_value(), c.stillShowingAtTheEnd);
}

// The rows at 4.8 and 5.1 seconds bracket the countdown: with reward=player a close at 4.8 earns
// "0" and one at 5.1 earns "1". Left alone, that setting never ends the video, so its row expects
// no answer and an overlay still up.
INSTANTIATE_TEST_SUITE_P(Table, ZanthRewardedVideo,
                         ::testing::Values(
                             // The player closes early, after the countdown, or not at all.
                             RewardCase{"reward=player", 1, false, {"adsIncentivizedAd|0"}},
                             RewardCase{"reward=player", 4.8, false, {"adsIncentivizedAd|0"}},
                             RewardCase{"reward=player", 5.1, false, {"adsIncentivizedAd|1"}},
                             RewardCase{"reward=player", -1, true, {}},
                             // Plays to its end by itself, unless the player closes it first.
                             RewardCase{"reward=watch", -1, false, {"adsIncentivizedAd|1"}},
                             RewardCase{"reward=watch", 2, false, {"adsIncentivizedAd|0"}},
                             RewardCase{"reward=close", -1, false, {"adsIncentivizedAd|0"}}));

TEST_F(ZanthProtocol, AWatchedRewardedVideoEndsAtFiveSeconds) {
  Install("reward=watch");
  Step();
  // Read directly before the call, with no frame between, so the difference below holds just the
  // ad's five seconds and the frame of delivery.
  const double start = pf::RealTimeSinceStart();
  Call("adsIncentivizedAd");
  StepSeconds(4.9);
  EXPECT_EQ(AnswerTexts(), Strings{});
  StepSeconds(0.2);
  ASSERT_EQ(AnswerTexts(), Strings{"adsIncentivizedAd|1"});
  EXPECT_NEAR(answers().received[0].realTime - start, 5 + kFrame, 1e-6);
}

TEST_F(ZanthProtocol, ClosedAtOnceAnswersAtTheNextFrameWithoutShowingAnything) {
  Install("reward=close");
  Call("adsIncentivizedAd");
  // Checked before a frame has run: the ad must not appear even for an instant.
  EXPECT_EQ(Showing(), std::nullopt);
  Step();
  EXPECT_EQ(AnswerTexts(), Strings{"adsIncentivizedAd|0"});
}

TEST_F(ZanthProtocol, AnAdAskedForWhileAnotherIsUpStartsItsTimeWhenItsTurnComes) {
  Install();
  Call("adsInterstitialAd");
  Call("adsVideoAd");
  // Five seconds is longer than the video's three. Were its time counted from the request, it
  // would be over as soon as the interstitial closed.
  StepSeconds(5);
  EXPECT_EQ(Showing(), OverlayKind::Interstitial);
  // The ad on screen is not counted as waiting; only the video is.
  EXPECT_EQ(Overlays().waiting(), 1u);
  Tap(zanth::CenterOf(Layout().closeButton));
  EXPECT_EQ(Showing(), OverlayKind::Video);
  // 2.5 seconds after its turn came the video is still running; one more second makes 3.5 and it
  // has ended.
  StepSeconds(2.5);
  EXPECT_EQ(AnswerTexts(), Strings{"adsInterstitialAd|1"});
  StepSeconds(1);
  EXPECT_EQ(AnswerTexts(), (Strings{"adsInterstitialAd|1", "adsVideoAd|1"}));
}

TEST_F(ZanthProtocol, ThePlayerClosingTheBannerSendsBannerHide) {
  Install();
  Call("adsBanner");
  Step();
  EXPECT_TRUE(Overlays().bannerShown());
  Tap(zanth::CenterOf(Layout().banner));  // the ad itself, not its close control
  EXPECT_TRUE(Overlays().bannerShown());
  Tap(zanth::CenterOf(Layout().bannerClose));
  EXPECT_FALSE(Overlays().bannerShown());
  EXPECT_EQ(AnswerTexts(), Strings{"adsBannerHide|1"});
}

// Counterpart of the test above: adsBannerHide|1 reports what the player did, so the game's own
// call must not echo back to it.
TEST_F(ZanthProtocol, TheGameHidingTheBannerSendsNothing) {
  Install();
  Call("adsBanner");
  Call("adsBannerHide");
  // Two frames, so that an answer sent by mistake would have been delivered before the check.
  Step(2);
  EXPECT_FALSE(Overlays().bannerShown());
  EXPECT_EQ(AnswerTexts(), Strings{});
}

TEST_F(ZanthProtocol, ServicesWithoutAnAnswerAreAcceptedAndLogged) {
  Install();
  for (const char* func : {"init", "initAD", "adsVideoAdFetch", "adsIncentivizedAdFetch",
                           "adsNative", "adsNativeHide", "ShowPush"}) {
    Call(func);
    EXPECT_TRUE(log().Contains(pf::LogLevel::Info, std::string(func) + " accepted")) << func;
  }
  Step(2);
  EXPECT_EQ(AnswerTexts(), Strings{});
  EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(ZanthProtocol, AnUnknownFunctionIsLoggedAndIgnored) {
  Install();
  Call("adsRewardedInterstitial", "1", "2");
  // An empty name must be harmless too; only the two named calls have their warnings checked
  // below.
  Call("");
  Call("adsvideoad");  // names are case-sensitive
  Step(2);
  EXPECT_TRUE(log().Contains(pf::LogLevel::Warning, "'adsRewardedInterstitial' ignored"));
  EXPECT_TRUE(log().Contains(pf::LogLevel::Warning, "'adsvideoad' ignored"));
  EXPECT_EQ(AnswerTexts(), Strings{});
  EXPECT_EQ(Showing(), std::nullopt);
}

// Call has no way to hand back a text, unlike Ask, so the readiness must not turn up later as an
// ordinary answer either.
TEST_F(ZanthProtocol, AReadinessQueryOnTheEntryWithoutResultIsOnlyLogged) {
  Install();
  Call("adsIncentivizedAdReady");
  Step(2);
  EXPECT_TRUE(log().Contains(pf::LogLevel::Warning, "adsIncentivizedAdReady is a query"));
  EXPECT_EQ(AnswerTexts(), Strings{});
}

// A plain TEST without the fixture, because the engine has to be destroyed halfway through. The
// shared pointer declared outside the inner block keeps the class object alive after the engine
// and its systems are gone, as a caller holding on to it would.
TEST(ZanthShutdown, UnregistersTheClassAndIgnoresACallerThatKeptIt) {
  TempDataDir dataDir;
  std::shared_ptr<const pf::NativeClass> kept;
  {
    pf::Engine engine;
    engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
    InstallZanthPlugin(engine, {});
    kept = pf::FindNativeClass(kPluginClass);
    ASSERT_NE(kept, nullptr);
  }
  EXPECT_EQ(pf::FindNativeClass(kPluginClass), nullptr);
  kept->call("adsInterstitialAd", "strNull", "strNull");
  kept->call("EventStatic", "late", "strNull");
  // After shutdown the query gives the empty text, which differs from both "1" and "0".
  EXPECT_EQ(kept->callString("adsVideoAdReady", "strNull", "strNull"), "");
  // The late EventStatic call must not write, even though the data folder still exists.
  EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "services" / "events.jsonl"));
}

}  // namespace
}  // namespace plugin_test
