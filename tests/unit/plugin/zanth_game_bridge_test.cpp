// The game's own bridge calls reach the plug-in under the names it knows.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "services/controller_sdk.h"
#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

using Func = ControllerSDK::Func;

// Calls go in through ControllerSDK, not through the fixture's own Call, so the function names the
// game sends are tested as well.
class ZanthWithTheGameBridge : public PluginTest {
 protected:
  ZanthWithTheGameBridge() { Install("ads=ready,reward=watch"); }
};

// The answer comes back as text, with "1" for ready, as "ads=ready" asks.
TEST_F(ZanthWithTheGameBridge, AnswersTheReadinessQueries) {
  EXPECT_EQ(ControllerSDK::ControllerSDKCallString(Func::adsVideoAdReady), "1");
  EXPECT_EQ(ControllerSDK::ControllerSDKCallString(Func::adsIncentivizedAdReady), "1");
}

TEST_F(ZanthWithTheGameBridge, RecordsAnEventSentAsTheGameSendsIt) {
  ControllerSDK::ControllerSDKCall(Func::EventStatic, {"分享"});
  // Read while the plug-in is still running: the event must be on disk as soon as the call
  // returns, and as the first line.
  std::ifstream in(ServicesDir() / "events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line).at("event"), "分享");
}

TEST_F(ZanthWithTheGameBridge, RecordsAVibrationAsTheGameSendsIt) {
  // Vibrates is called on a component, so one is placed in the scene first.
  engine().scene().CreateObject("bridge")->AddComponent<ControllerSDK>()->Vibrates(40, 255);
  std::ifstream in(ServicesDir() / "events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const nlohmann::json event = nlohmann::json::parse(line);
  EXPECT_EQ(event.at("event"), "Vibrate");
  EXPECT_EQ(event.at("milliseconds"), 40);
  EXPECT_EQ(event.at("strength"), 255);
}

TEST_F(ZanthWithTheGameBridge, ARewardedVideoAnswersTheGamesObject) {
  ControllerSDK::ControllerSDKCall(Func::adsIncentivizedAd);
  // 5.1 s are 306 frames of 1/60 s, enough for the video to end and its answer to arrive.
  StepSeconds(5.1);
  EXPECT_EQ(AnswerTexts(), std::vector<std::string>{"adsIncentivizedAd|1"});
}

}  // namespace
}  // namespace plugin_test
