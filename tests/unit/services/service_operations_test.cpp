// The bridge's services: what each sends to the plug-in and reports.
#include <gtest/gtest.h>

#include <functional>

#include "platform/files.h"
#include "unit/services/services_test_env.h"

namespace {

using Call = game_test::FakePlugin::Call;
using services_test::ServicesTest;
using ServiceOperation = ServicesTest;

// Each row runs one operation and checks two things separately: the calls that ask the plug-in for
// something, and the analytics events. "strNull" fills the argument places an operation does not
// use. Some rows expect just one side, such as MainP, which only reports, and ReportScore, which
// only sends.
TEST_F(ServiceOperation, SendsItsFunctionAndReportsItsEvent) {
  struct Case {
    const char* what;
    std::function<void(ControllerSDK&)> run;
    std::vector<Call> calls;  // analytics events left out
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"GameCenters",
       [](ControllerSDK& s) { s.GameCenters(); },
       {{"GameCenter", "strNull", "strNull"}},
       {"GameCenter"}},
      {"Achievement",
       [](ControllerSDK& s) { s.Achievement(); },
       {{"Achievements", "strNull", "strNull"}},
       {"Achievements"}},
      {"Goods", [](ControllerSDK& s) { s.Goods(); }, {{"Good", "strNull", "strNull"}}, {"点赞"}},
      {"Guides",
       [](ControllerSDK& s) { s.Guides(); },
       {{"Guide", "strNull", "strNull"}},
       {"评论引导"}},
      {"MainP", [](ControllerSDK& s) { s.MainP(); }, {}, {"主页facebook"}},
      {"ReportScore",
       [](ControllerSDK& s) { s.ReportScore("trandle_00", "57"); },
       {{"LeaderboardsScore", "trandle_00", "57"}},
       {}},
      {"AchievementsScore",
       [](ControllerSDK& s) { s.AchievementsScore("ach_3", "1"); },
       {{"AchievementsScore", "ach_3", "1"}},
       {}},
      {"ShowPush",
       [](ControllerSDK& s) { s.ShowPush(); },
       {{"ShowPush", "strNull", "strNull"}},
       {}},
      {"AdBannerHide",
       [](ControllerSDK& s) { s.AdBannerHide(); },
       {{"adsBannerHide", "strNull", "strNull"}},
       {}},
      {"AdVideoAdFetch",
       [](ControllerSDK& s) { s.AdVideoAdFetch(); },
       {{"adsVideoAdFetch", "strNull", "strNull"}},
       {}},
      {"AdIncentivizedAdFetch",
       [](ControllerSDK& s) { s.AdIncentivizedAdFetch(); },
       {{"adsIncentivizedAdFetch", "strNull", "strNull"}},
       {}},
      {"AdNativeHide",
       [](ControllerSDK& s) { s.AdNativeHide(); },
       {{"adsNativeHide", "strNull", "strNull"}},
       {}},
      {"AdInterstitialAd",
       [](ControllerSDK& s) { s.AdInterstitialAd(); },
       {{"adsInterstitialAd", "strNull", "strNull"}},
       {"ad：插屏弹出"}},
  };
  for (const Case& c : cases) {
    // The rows share one plug-in, so its record is emptied before each. No frame is stepped in
    // this loop, so the delayed start calls cannot slip in between.
    plugin.calls.clear();
    c.run(*sdk);
    std::vector<Call> calls;
    // Events travel as "EventStatic" calls, so they are sorted out here and compared through
    // Events() instead.
    for (const Call& call : plugin.calls)
      if (call[0] != "EventStatic") calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(plugin.Events(), c.events) << c.what;
  }
}

// Nothing is sent by 0.8 s, and by 1.2 s both start calls are there. The whole list is compared,
// so "init" must come before "initAD" and nothing else may be sent.
TEST_F(ServiceOperation, StartsThePluginASecondAfterTheBridgeIsMade) {
  RunSeconds(0.8);
  EXPECT_TRUE(plugin.calls.empty());
  RunSeconds(0.4);
  EXPECT_EQ(plugin.calls,
            (std::vector<Call>{{"init", "strNull", "strNull"}, {"initAD", "strNull", "strNull"}}));
}

TEST_F(ServiceOperation, AsksForTheBannerTwentyFiveSecondsAfterAdBanner) {
  RunSeconds(2);  // past the plug-in's start
  sdk->AdBanner();
  // The delay counts from AdBanner: no request after 24.5 s, one after 25.5 s.
  RunSeconds(24.5);
  EXPECT_TRUE(CallsOf("adsBanner").empty());
  RunSeconds(1);
  EXPECT_EQ(CallsOf("adsBanner").size(), 1u);
}

TEST_F(ServiceOperation, OffersNativeAdsOnlyAfterFiveMinutesOfPlay) {
  // The limit itself is still too early: at 300 s of recorded play nothing is sent, and at 301 s
  // the request goes out.
  record->SetGameTimeHistory(300);
  sdk->AdNative();
  EXPECT_TRUE(CallsOf("adsNative").empty());
  record->SetGameTimeHistory(301);
  sdk->AdNative();
  EXPECT_EQ(CallsOf("adsNative").size(), 1u);
}

// The answer is compared as a whole string, so a trailing blank, a second digit or a word for true
// all mean not ready.
TEST_F(ServiceOperation, FindsReadyVideosOnlyByAnExactOne) {
  for (const char* answer : {"", "0", "1 ", "true", "11"}) {
    plugin.stringAnswer = answer;
    EXPECT_FALSE(ControllerSDK::AdVideoAdReady()) << answer;
    EXPECT_FALSE(ControllerSDK::AdIncentivizedAdReady()) << answer;
  }
  plugin.stringAnswer = "1";
  EXPECT_TRUE(ControllerSDK::AdVideoAdReady());
  EXPECT_TRUE(ControllerSDK::AdIncentivizedAdReady());
  plugin.stringAnswer = "0";
  record->Debug = true;
  EXPECT_FALSE(ControllerSDK::AdVideoAdReady()) << "the switch simulates rewarded videos only";
  EXPECT_TRUE(ControllerSDK::AdIncentivizedAdReady());
}

class RewardedVideo : public ServicesTest {};

// The bridge answers an unavailable video itself. The listener already holds false when
// AdIncentivizedAd returns, so a caller must have set VideoTypeRelife and be ready for the result
// before it asks.
TEST_F(RewardedVideo, NotReadyAnswersFalseBeforeTheRequestReturnsAndSendsNothing) {
  plugin.stringAnswer = "0";
  record->VideoTypeRelife = VideoType::Relife;
  sdk->AdIncentivizedAd();
  EXPECT_EQ(reward.results, std::vector<bool>{false});
  EXPECT_TRUE(CallsOf("adsIncentivizedAd").empty());
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"奖励视屏：Relife_0"});
  // The request time is left alone, so a video that could not be shown does not count as asked
  // for.
  EXPECT_EQ(record->LastIncentVideo(), 0.0);
}

// A ready video only starts here: the request is sent and its event reported, but listeners hear
// nothing until the plug-in calls back.
TEST_F(RewardedVideo, ReadyIsSentAndWaitsForThePluginsAnswer) {
  plugin.stringAnswer = "1";
  sdk->AdIncentivizedAd();
  EXPECT_TRUE(reward.results.empty());
  EXPECT_EQ(CallsOf("adsIncentivizedAd").size(), 1u);
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"ad：奖励视屏"});
  const double now = ControllerDataBase::GetTimeSeconds();
  EXPECT_EQ(record->LastIncentVideo(), now);
  // The time is kept both in the record and in the preferences. The key must match this spelling
  // exactly, or a value stored earlier would no longer be found.
  EXPECT_EQ(prefs().GetDouble("lastIncentVedio"), now);
}

// The switch goes ahead even though the plug-in gives no answer. The request event comes first and
// the result event second, both before the call returns, and the listener hears true once.
TEST_F(RewardedVideo, UnderTheDeveloperSwitchIsGrantedAtOnce) {
  plugin.stringAnswer = "";  // no plug-in answer at all
  record->Debug = true;
  record->VideoTypeRelife = VideoType::MoneyShop;
  sdk->AdIncentivizedAd();
  EXPECT_EQ(reward.results, std::vector<bool>{true});
  EXPECT_EQ(plugin.Events(), (std::vector<std::string>{"ad：奖励视屏", "奖励视屏：MoneyShop_1"}));
}

// The bridge answers for the plug-in here too: the callback is logged with 0, and neither a
// request nor an event goes out. Once the plug-in says "1", the same call sends one request and
// reports it.
TEST_F(ServiceOperation, AVideoAdThatIsNotReadyIsAnsweredAtOnceAndNotSent) {
  plugin.stringAnswer = "0";
  sdk->AdVideoAd();
  EXPECT_TRUE(CallsOf("adsVideoAd").empty());
  EXPECT_TRUE(plugin.Events().empty());
  EXPECT_TRUE(log.Contains("ControllerSDKCallBack:adsVideoAd|0"));
  plugin.stringAnswer = "1";
  sdk->AdVideoAd();
  EXPECT_EQ(CallsOf("adsVideoAd").size(), 1u);
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"ad：视频弹出"});
}

class Sharing : public ServicesTest {
 protected:
  // Calls are compared as text, so the doubled slash has to match what the bridge builds, even
  // though file systems commonly treat it as one separator.
  std::string SharedPath() const { return dataDir().string() + "//share.jpg"; }
};

TEST_F(Sharing, TheGamesPictureIsCopiedIntoTheDataFolderAndItsPathSent) {
  ASSERT_TRUE(pf::WriteTextFile(assets() / "share.jpg", "picture"));
  // An empty argument selects the game's own picture. It is copied from the read-only files to the
  // data folder, and the path of the copy is what the plug-in receives.
  sdk->Shares("");
  EXPECT_EQ(pf::ReadTextFile(dataDir() / "share.jpg"), "picture");
  EXPECT_EQ(CallsOf("Share"), (std::vector<Call>{{"Share", SharedPath(), "strNull"}}));
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"分享"});
}

// An existing copy is never overwritten, so a changed picture among the assets does not reach a
// data folder that already holds one.
TEST_F(Sharing, AnEarlierCopyIsKept) {
  ASSERT_TRUE(pf::WriteTextFile(assets() / "share.jpg", "new picture"));
  ASSERT_TRUE(pf::WriteTextFile(dataDir() / "share.jpg", "kept picture"));
  sdk->Shares("");
  EXPECT_EQ(pf::ReadTextFile(dataDir() / "share.jpg"), "kept picture");
}

// A failed copy is logged as a warning but does not stop the share. The plug-in still gets the
// path, so its answer can bring the request to an end.
TEST_F(Sharing, AMissingPictureStillSendsThePathForThePluginToAnswer) {
  sdk->Shares("");
  EXPECT_FALSE(pf::FileExists(dataDir() / "share.jpg"));
  EXPECT_EQ(CallsOf("Share").size(), 1u);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "share.jpg"));
}

// A path given by the caller goes out unchanged, and nothing is copied into the data folder.
TEST_F(Sharing, AGivenPictureIsSentAsItIs) {
  sdk->Shares("/tmp/shot.png");
  EXPECT_EQ(CallsOf("Share"), (std::vector<Call>{{"Share", "/tmp/shot.png", "strNull"}}));
  EXPECT_FALSE(pf::FileExists(dataDir() / "share.jpg"));
}

TEST_F(Sharing, UnderTheDeveloperSwitchSucceedsAtOnce) {
  record->Debug = true;
  record->SetMoney(0);
  sdk->Shares("/tmp/shot.png");
  // The reward is paid before Shares returns, with no answer from the plug-in.
  EXPECT_EQ(record->Money(), ControllerSDK::kShareReward);
}

TEST(AppContentPath, IsTheAssetRootEndingInASeparator) {
  const std::filesystem::path previous = pf::AssetRoot();
  pf::SetAssetRoot("/opt/brickvolley/assets");
  // The trailing separator lets callers append a file name directly, as the picture test below
  // does.
  EXPECT_EQ(ControllerSDK::AppContentPath(), "/opt/brickvolley/assets/");
  pf::SetAssetRoot(previous);
}

}  // namespace

namespace {

// This reads the real assets instead of a temporary folder, so it fails if the picture is missing
// from the game's files or is not a JPEG.
TEST(SharePicture, ComesWithTheGameAsAJpegAmongTheReadOnlyFiles) {
  const std::filesystem::path previous = pf::AssetRoot();
  pf::SetAssetRoot(BV_ASSETS_DIR);
  const auto bytes =
      pf::ReadBinaryFile(ControllerSDK::AppContentPath() + ControllerData::ShareImage);
  // The root is global, so it goes back before the first ASSERT. A failed ASSERT leaves the test
  // at once and would otherwise leave the changed root to later tests.
  pf::SetAssetRoot(previous);
  ASSERT_TRUE(bytes);
  // The size check also guarantees that the two bytes read below exist.
  ASSERT_GT(bytes->size(), 1000u);
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xD8) << "a JPEG starts with its SOI marker";
}

}  // namespace
