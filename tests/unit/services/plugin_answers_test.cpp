// What the game does with the plug-in's answers.
#include <gtest/gtest.h>

#include <memory>

#include "achievements/achievement_controller.h"
#include "core/text_asset.h"
#include "unit/services/services_test_env.h"

namespace {

using services_test::ServicesTest;
using PluginAnswer = ServicesTest;

// Only a single argument that is exactly "1" counts as watched. A missing, empty, unknown or
// surplus argument is reported as false, and the listener still hears exactly one result for each
// message.
TEST_F(PluginAnswer, OfARewardedVideoTellsItsListenersWhetherItWasWatched) {
  struct Case {
    const char* message;
    bool watched;
  };
  const Case cases[] = {
      {"adsIncentivizedAd|1", true}, {"adsIncentivizedAd|0", false},
      {"adsIncentivizedAd", false},  {"adsIncentivizedAd|1|1", false},
      {"adsIncentivizedAd|", false}, {"adsIncentivizedAd|yes", false},
  };
  for (const Case& c : cases) {
    reward.results.clear();
    sdk->ControllerSDKCallBack(c.message);
    EXPECT_EQ(reward.results, std::vector<bool>{c.watched}) << c.message;
  }
}

// The event joins the name of the current VideoTypeRelife with the answer's argument. The purpose
// is read when the answer arrives, so it is set before each callback. With two arguments the
// result part stays empty, which gives "Default_".
TEST_F(PluginAnswer, OfARewardedVideoReportsItsPurposeAndResult) {
  record->VideoTypeRelife = VideoType::GetMoneyGameOver;
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  record->VideoTypeRelife = VideoType::Default;
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1|1");
  EXPECT_EQ(plugin.Events(),
            (std::vector<std::string>{"奖励视屏：GetMoneyGameOver_1", "奖励视屏：Default_"}));
}

TEST_F(PluginAnswer, OfARewardedVideoWithNobodyListeningOnlyReports) {
  // The fixture subscribed this listener, and taking it off shows that the report does not depend
  // on anyone hearing the result.
  hub->OnAdsIncentCallBack.Unsubscribe(&reward, &services_test::RewardListener::OnResult);
  sdk->ControllerSDKCallBack("adsIncentivizedAd|1");
  EXPECT_TRUE(reward.results.empty());
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"奖励视屏：Default_1"});
}

TEST_F(PluginAnswer, OfASuccessfulShareEarnsTenCoinsOnce) {
  record->SetMoney(100);  // below every coin bucket, so the balance reports nothing
  // A refusal, a missing argument and a surplus argument all leave the balance at 100 and report
  // nothing.
  sdk->ControllerSDKCallBack("Share|0");
  sdk->ControllerSDKCallBack("Share");
  sdk->ControllerSDKCallBack("Share|1|1");
  EXPECT_EQ(record->Money(), 100);
  EXPECT_TRUE(plugin.Events().empty());

  sdk->ControllerSDKCallBack("Share|1");
  EXPECT_EQ(record->Money(), 110);
  // The reward is already in the stored preferences when the callback returns: 100 + 10 = 110.
  EXPECT_EQ(prefs().GetInt("money"), 110);
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"成功发送分享次数"});
}

TEST_F(PluginAnswer, OfASuccessfulShareCountsTowardTheShareAchievements) {
  auto* tracker =
      scene().CreateObject("AchievementController")->AddComponent<AchievementController>();
  // The table has to be in place before LoadData reads it. Two heading lines come before the
  // single row, achievement 16, which opens at ten shares.
  tracker->achievemetAsset = std::make_shared<TextAsset>(
      "achievements\nheadings\n"
      "16,-,ach_share_10,10,Shared 10,10,分享,分10,已分10,分享,分10,已分10,Sharer,Share 10\n");
  tracker->LoadData();
  // The lock is checked before each share, so nine successes must leave it closed. The refused
  // share in each round would open it early if it counted, since ten answers have arrived after
  // five rounds.
  for (int share = 1; share <= 10; ++share) {
    EXPECT_TRUE(tracker->dicAchievemet.Find(16)->locked) << share;
    sdk->ControllerSDKCallBack("Share|0");
    sdk->ControllerSDKCallBack("Share|1");
  }
  EXPECT_EQ(record->ShareCount(), 10);
  EXPECT_FALSE(tracker->dicAchievemet.Find(16)->locked);
}

TEST_F(PluginAnswer, OfAShareRaisedThroughTheEventHubCountsTheSame) {
  record->SetMoney(0);
  // Raising OnShare directly skips the message parsing. Only the true one pays, so the balance
  // ends at 10 and not 20.
  hub->OnShare.Fire(true);
  hub->OnShare.Fire(false);
  EXPECT_EQ(record->Money(), 10);
}

TEST_F(PluginAnswer, OfAClosedBannerAsksForTheBannerAgainFiveMinutesLater) {
  sdk->ControllerSDKCallBack("adsBannerHide");
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"Banner关闭"});
  // Nothing may be asked by 299 s, and exactly one request must exist at 300.5 s, which brackets
  // the five minutes with room for the 0.1 s frames.
  RunSeconds(299);
  EXPECT_TRUE(CallsOf("adsBanner").empty());
  RunSeconds(1.5);
  EXPECT_EQ(CallsOf("adsBanner").size(), 1u);
}

TEST_F(PluginAnswer, OfOtherFunctionsChangesNothing) {
  record->SetMoney(100);
  for (const char* message : {"Good|1", "GameCenter|1", "adsBanner|1", "init|1", "Guide|1"})
    sdk->ControllerSDKCallBack(message);
  EXPECT_EQ(record->Money(), 100);
  EXPECT_TRUE(reward.results.empty());
  // Analytics events are plug-in calls too, so an empty call list also rules out any report.
  EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(PluginAnswer, ArrivesBetweenFramesAsAMessageToTheBridgeObject) {
  // The message is queued under the object's and the method's names, and this system hands it over
  // during a step. The listener therefore hears nothing until Step runs.
  engine().AddSystem(std::make_unique<pf::NativeMessageSystem>());
  pf::SendNativeMessage("ControllerSDK", "ControllerSDKCallBack", "adsIncentivizedAd|1");
  EXPECT_TRUE(reward.results.empty()) << "never delivered inside the send";
  engine().Step(0.016);
  EXPECT_EQ(reward.results, std::vector<bool>{true});
}

}  // namespace
