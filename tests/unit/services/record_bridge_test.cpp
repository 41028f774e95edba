// The bridge answers the player record only while it is in the scene, and
// the share answer reaches the achievements through the hub only while the
// tracker is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "data/record_services.h"
#include "unit/services/services_test_env.h"

namespace {

using RecordBridge = services_test::ServicesTest;

TEST_F(RecordBridge, AnswersTheRecordUntilItIsDestroyed) {
  ASSERT_EQ(RecordServices::Current(), sdk);
  plugin.stringAnswer = "1";
  EXPECT_TRUE(record->ADVideoShow());
  EXPECT_TRUE(record->RelifeVideoReady());
  record->SetMoney(5000);
  EXPECT_EQ(plugin.Events(), std::vector<std::string>{"玩家金币数量:5000"});

  scene().Destroy(&sdk->gameObject());
  scene().FlushDestroyed();
  EXPECT_EQ(RecordServices::Current(), nullptr);
  EXPECT_FALSE(record->ADVideoShow());
  EXPECT_FALSE(record->RelifeVideoReady());
}

TEST_F(RecordBridge, AShareAfterTheTrackerIsGoneStillPaysAndReachesNoTracker) {
  auto* tracker =
      scene().CreateObject("AchievementController")->AddComponent<AchievementController>();
  ASSERT_TRUE(hub->OnShareSent.HasSubscribers());
  scene().Destroy(&tracker->gameObject());
  scene().FlushDestroyed();
  EXPECT_FALSE(hub->OnShareSent.HasSubscribers());

  record->SetMoney(0);
  sdk->ControllerSDKCallBack("Share|1");
  EXPECT_EQ(record->Money(), ControllerSDK::kShareReward);
  EXPECT_EQ(record->ShareCount(), 0);
}

}  // namespace
