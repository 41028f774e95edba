// Breaks and blasts on a real board reach the plug-in as vibrations: light
// for a break, strong for a blast, none with the effect sounds off.
#include "services/controller_vibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controller_message.h"
#include "services/controller_sdk.h"
#include "unit/board/board_test_env.h"

namespace {

using Call = game_test::FakePlugin::Call;
using Calls = std::vector<Call>;

const Call kBreak{"Vibrate", "15", "80"};
const Call kBlast{"Vibrate", "40", "255"};

class Vibration : public board_test::BoardTest {
 protected:
  void SetUp() override {
    ControllerSDK::Instance();
    vibration = scene().CreateObject("ControllerVibration")->AddComponent<ControllerVibration>();
    BuildBoard(board_test::kEmptyRows);
  }
  // The vibrations the plug-in was asked for.
  Calls Sent() const {
    Calls sent;
    for (const Call& c : plugin.calls)
      if (c[0] == "Vibrate") sent.push_back(c);
    return sent;
  }
  void Touch(int x, int y) { At(x, y).mOnCollision(&ball); }
  // Real seconds pass with the frames.
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine().Step(0.01);
  }

  board_test::BoardSinglesReset singles;
  ControllerVibration* vibration = nullptr;
  pf::GameObject ball{"ball"};
};

}  // namespace

TEST_F(Vibration, ABreakIsLightABlastStrongAndAPlainHitNothing) {
  Put(1, 2, BlockType::block, 2);
  Touch(1, 2);
  EXPECT_EQ(Sent(), Calls{});
  Touch(1, 2);
  EXPECT_EQ(Sent(), Calls{kBreak});
  Wait(0.2);
  Put(4, 5, BlockType::DY, 1);
  Touch(4, 5);
  EXPECT_EQ(Sent(), (Calls{kBreak, kBlast}));
}

TEST_F(Vibration, LengthsAndStrengthsAreTheScenesData) {
  vibration->breakMilliseconds = 9;
  vibration->breakStrength = 30;
  Put(0, 0, BlockType::blockLeft, 1);
  Touch(0, 0);
  EXPECT_EQ(Sent(), (Calls{{"Vibrate", "9", "30"}}));
}

TEST_F(Vibration, IsOffWithTheSoundSwitchOrTheMasterSwitch) {
  record->SetSound(false);
  Put(1, 1, BlockType::block, 1);
  Put(3, 3, BlockType::DX, 1);
  Touch(1, 1);
  Touch(3, 3);
  EXPECT_EQ(Sent(), Calls{});
  record->SetSound(true);
  record->musicSound = false;
  Put(1, 1, BlockType::block, 1);
  Touch(1, 1);
  EXPECT_EQ(Sent(), Calls{});
  record->musicSound = true;
  Put(1, 1, BlockType::block, 1);
  Touch(1, 1);
  EXPECT_EQ(Sent(), Calls{kBreak});
}

// A blast through a row of blocks: the blast's own vibration, not one per block.
TEST_F(Vibration, AWeakerOneWaitsForTheSpacingAStrongerOneGoesAtOnce) {
  for (int x = 0; x < 5; ++x) Put(x, 4, BlockType::block, 1);
  Put(6, 4, BlockType::DX, 1);
  Put(2, 1, BlockType::block, 1);
  Put(3, 1, BlockType::block, 1);
  Put(4, 1, BlockType::block, 1);
  Touch(2, 1);  // a break
  Touch(6, 4);  // a blast at once, breaking five blocks
  EXPECT_EQ(Sent(), (Calls{kBreak, kBlast}));
  Wait(0.07);  // within the blast's spacing of 80 ms
  Touch(3, 1);
  EXPECT_EQ(Sent().size(), 2u);
  Wait(0.02);
  Touch(4, 1);
  EXPECT_EQ(Sent(), (Calls{kBreak, kBlast, kBreak}));
}

TEST_F(Vibration, StopsListeningWhenDisabled) {
  vibration->SetEnabled(false);
  Put(1, 1, BlockType::block, 1);
  Touch(1, 1);
  EXPECT_EQ(Sent(), Calls{});
  EXPECT_EQ(ControllerMessage::Instance()->OnBlockBroken.SubscriberCount(), 0u);
}
