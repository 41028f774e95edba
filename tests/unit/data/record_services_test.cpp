// The player record asks for videos and sends its reports through whatever
// bridge has registered itself; with none it offers no video and sends nothing.
#include "data/record_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/static_data.h"
#include "unit/data/record_test_env.h"

namespace {

// Takes the place of the real bridge: the test sets what is ready, and reports and prompts are
// recorded instead of sent.
struct FakeServices : RecordServices {
  bool VideoAdReady() override { return videoReady; }
  bool RewardedVideoReady() override { return rewardedReady; }
  void EventReport(const std::string& msg) override { events.push_back(msg); }
  void ShowReviewPrompt() override { ++reviewPrompts; }

  bool videoReady = true;
  bool rewardedReady = true;
  std::vector<std::string> events;
  int reviewPrompts = 0;
};

class RecordServicesTest : public game_test::RecordTest {
 protected:
  // Every offer a ready video would allow today.
  void AllowEveryOffer() {
    // The level and the play time are set high so that a refusal in these tests comes from the
    // video not being ready.
    StaticData::TopLevel = 100;
    record->InGameTime = 100000;
  }
};

TEST_F(RecordServicesTest, WithNoBridgeNoVideoIsReadyAndNothingIsSent) {
  // The fixture has already put a services bridge in the scene, so it has to be taken out before
  // the case without one can be tested.
  RecordServices::Unregister(RecordServices::Current());
  ASSERT_EQ(RecordServices::Current(), nullptr);
  AllowEveryOffer();
  plugin.stringAnswer = "1";
  // Remembered before the call because a refused offer must not be counted as shown.
  const std::int32_t offersShown = record->ShowIncentVideoCount;

  EXPECT_FALSE(record->ADVideoShow());
  EXPECT_FALSE(record->RelifeVideoReady());
  EXPECT_FALSE(record->ShowIncentVideo());
  EXPECT_EQ(record->ShowIncentVideoCount, offersShown);
  record->SetMoney(5000);
  record->ShowReviewPrompt();
  EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(RecordServicesTest, TheRegisteredBridgeAnswersAndReceives) {
  FakeServices services;
  // Takes over from the bridge the fixture added, so the plug-in behind that one must see no calls
  // from here on.
  RecordServices::Register(&services);
  AllowEveryOffer();

  EXPECT_TRUE(record->ADVideoShow());
  EXPECT_TRUE(record->RelifeVideoReady());
  services.videoReady = services.rewardedReady = false;
  EXPECT_FALSE(record->ADVideoShow());
  EXPECT_FALSE(record->RelifeVideoReady());
  EXPECT_FALSE(record->ShowIncentVideo());
  record->SetMoney(5000);
  record->ShowReviewPrompt();
  EXPECT_EQ(services.events, std::vector<std::string>{"玩家金币数量:5000"});
  EXPECT_EQ(services.reviewPrompts, 1);
  EXPECT_TRUE(plugin.calls.empty()) << "the plug-in is the bridge's business";
  RecordServices::Unregister(&services);
}

TEST_F(RecordServicesTest, ABridgeLeavesWhenDestroyedAndAStaleOneCannotUnregisterTheNext) {
  {
    FakeServices gone;
    RecordServices::Register(&gone);
  }
  // Nobody called Unregister for the bridge above; going out of scope must be enough to clear the
  // current one, or a dangling pointer would remain.
  EXPECT_EQ(RecordServices::Current(), nullptr);

  FakeServices first;
  FakeServices second;
  RecordServices::Register(&first);
  RecordServices::Register(&second);
  // first is no longer the current bridge, so its late Unregister must leave second in place.
  RecordServices::Unregister(&first);
  EXPECT_EQ(RecordServices::Current(), &second);
  RecordServices::Unregister(&second);
}

}  // namespace
