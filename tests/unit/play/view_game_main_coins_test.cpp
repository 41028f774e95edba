// The coin animations of the in-game screen: a caught coin flying to the
// counter, the coin change label, and the clear bonus, also from a board
// cleared by a real volley.
#include <gtest/gtest.h>

#include <string>

#include "platform/render.h"
#include "unit/play/game_main_screen_env.h"

namespace {

using game_test::GameMainScreenTest;

class CoinAnimationTest : public GameMainScreenTest {
 protected:
  pf::GameObject* Slot(int i) const { return screen->lstTxtMoney.at(i); }
  pf::Vec3 Target() const { return screen->targetMoney->localPosition(); }
  // Where a glide from start to target is after its first step, which a
  // routine takes as it starts: the frame time times the glide factor.
  static pf::Vec3 FirstStep(pf::Vec3 start, pf::Vec3 target, float factor) {
    return pf::Lerp(start, target, static_cast<float>(kFrame) * factor);
  }
  // The world point that the play-field camera shows at the coin layer's point.
  pf::Vec3 WorldAt(pf::Vec3 layout) const {
    const pf::Vec3 pixel = screen->targetMoney->parent()->TransformPoint(layout);
    return turn->cameraMain->ScreenToWorldPoint({pixel.x, pixel.y, 0});
  }
  // Frames until the coin is hidden; the seconds that took, or -1.
  double FlightSeconds(const pf::GameObject* coin, double limit = 3) {
    for (double t = 0; t < limit; t += kFrame) {
      if (!coin->activeSelf()) return t;
      Frame();
    }
    return -1;
  }
};

TEST_F(CoinAnimationTest, ThePoolIsMadeOnceAtCreationHiddenAndTheTemplateWaitsAtTheCoinIcon) {
  ASSERT_EQ(screen->lstTxtMoney.size(), 20u);
  for (pf::GameObject* coin : screen->lstTxtMoney) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->parent(), screen->targetMoney->parent());
  }
  EXPECT_LT(pf::Distance(screen->targetMoney->position(), screen->targetFly->position()), 0.01f);
  screen->Hide();
  screen->Show();
  EXPECT_EQ(screen->lstTxtMoney.size(), 20u);
}

TEST_F(CoinAnimationTest, ACaughtCoinFliesFromItsItemAndTheCounterCountsItOnArrival) {
  record->SetMoney(50);
  screen->RefreshUI();
  record->MoneyTemp = 1;  // booked by the coin item as it fires the event
  const pf::Vec3 item{2, 5, 0};
  hub->OnMoneyA.Fire(item, 1);

  pf::GameObject* coin = Slot(0);
  EXPECT_TRUE(coin->activeSelf());
  const pf::Vec3 pixel = turn->cameraMain->WorldToScreenPoint(item);
  // 540 x 960 is half the reference layout: one pixel is two layout units.
  const pf::Vec3 start{pixel.x * 2, pixel.y * 2, 0};
  EXPECT_LT(pf::Distance(coin->localPosition(), FirstStep(start, Target(), 10)), 0.01f);
  EXPECT_EQ(Counter(), "50");
  EXPECT_EQ(screen->txtmoneyIndex, 1);

  // A tenth of the way left each physics step: about half a second.
  const double seconds = FlightSeconds(coin);
  EXPECT_GT(seconds, 0.3);
  EXPECT_LT(seconds, 0.8);
  EXPECT_EQ(Counter(), "51");
  EXPECT_EQ(record->Money(), 50);  // the coins are the player's only at the level step
}

TEST_F(CoinAnimationTest, TheEleventhCoinInQuickSuccessionTakesOverTheFirstSlot) {
  for (int i = 0; i < 10; ++i) hub->OnMoneyA.Fire({1.0f + 0.5f * i, 6, 0}, 1);
  EXPECT_EQ(screen->txtmoneyIndex, 0);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Slot(i)->activeSelf()) << i;
  Frames(3);
  const pf::Vec3 restart{6, 2, 0};
  hub->OnMoneyA.Fire(restart, 1);
  const pf::Vec3 pixel = turn->cameraMain->WorldToScreenPoint(restart);
  const pf::Vec3 start{pixel.x * 2, pixel.y * 2, 0};
  EXPECT_LT(pf::Distance(Slot(0)->localPosition(), FirstStep(start, Target(), 10)), 0.01f);
  EXPECT_FALSE(Slot(10)->activeSelf());  // the bonus slots are not used
  EXPECT_EQ(screen->txtmoneyIndex, 1);
}

TEST_F(CoinAnimationTest, ACoinCaughtAtTheIconEndsItsFlightAtOnce) {
  record->MoneyTemp = 1;
  hub->OnMoneyA.Fire(WorldAt(Target()), 1);
  EXPECT_FALSE(Slot(0)->activeSelf());
  EXPECT_EQ(Counter(), std::to_string(record->Money() + 1));
}

TEST_F(CoinAnimationTest, ARefreshHidesCoinsInFlightAndTheirFlightsStillEnd) {
  record->MoneyTemp = 2;
  hub->OnMoneyA.Fire({2, 5, 0}, 1);
  Frames(5);
  hub->OnData.Fire();
  EXPECT_FALSE(Slot(0)->activeSelf());
  Run(1.5);
  EXPECT_FALSE(Slot(0)->activeSelf());
  EXPECT_EQ(Counter(), std::to_string(record->Money() + 2));
}

struct CostCase {
  const char* name;
  int cost;
  const char* label;
  pf::Vec3 startOffset;   // from the counter
  pf::Vec3 targetOffset;  // from the counter
};

class CoinLabelTest : public CoinAnimationTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(CoinLabelTest, SlidesBetweenTheCounterAndAPointAHundredUnitsBelowOrAbove) {
  const CostCase& c = GetParam();
  record->SetMoney(30);
  record->MoneyTemp = 4;
  const pf::Vec3 counter = screen->txtMoney->gameObject().localPosition();
  hub->OnMoneyC.Fire(c.cost);
  pf::GameObject& label = screen->txtMoneyCost->gameObject();
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(screen->txtMoneyCost->text, c.label);
  EXPECT_EQ(screen->costMoneyTarget, counter + c.targetOffset);
  EXPECT_LT(pf::Distance(label.localPosition(),
                         FirstStep(counter + c.startOffset, screen->costMoneyTarget, 3)),
            0.01f);
  EXPECT_EQ(Counter(), "30");  // the coins alone
  // A twentieth of the way left each physics step: about a second.
  const double seconds = FlightSeconds(&label);
  EXPECT_GT(seconds, 0.6);
  EXPECT_LT(seconds, 1.3);
  EXPECT_LE(pf::Distance(label.localPosition(), screen->costMoneyTarget), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Changes, CoinLabelTest,
                         ::testing::Values(CostCase{"Spent", -10, "-10", {0, 0, 0}, {10, 100, 1}},
                                           CostCase{"Gained", 5, "+5", {10, -100, 1}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinAnimationTest, ALaterLabelTakesOverTheTargetOfOneStillMoving) {
  hub->OnMoneyC.Fire(5);
  Frames(5);
  hub->OnMoneyC.Fire(-10);
  const pf::Vec3 counter = screen->txtMoney->gameObject().localPosition();
  EXPECT_EQ(screen->costMoneyTarget, counter + pf::Vec3(10, 100, 1));
  Run(2);
  EXPECT_FALSE(screen->txtMoneyCost->gameObject().activeSelf());
}

TEST_F(CoinAnimationTest, TheClearBonusSpreadsTenCoinsForASecondThenPaysAsTheFirstArrives) {
  record->SetMoney(100);
  screen->RefreshUI();
  const int clears = record->ClearCount();
  hub->OnClear.Fire();
  EXPECT_EQ(record->ClearCount(), clears + 1);
  EXPECT_EQ(prefs().GetInt("clearCount"), clears + 1);
  EXPECT_TRUE(screen->clearitem->activeSelf());
  for (int j = 0; j < 10; ++j) {
    EXPECT_TRUE(Slot(10 + j)->activeSelf());
    const pf::Vec3 target(100.0f + 100 * j, 600, 1);
    EXPECT_LT(pf::Distance(Slot(10 + j)->localPosition(), FirstStep({540, 960, 0}, target, 10)),
              0.01f);
  }

  Run(0.9);
  for (int j = 0; j < 10; ++j) {
    EXPECT_NEAR(Slot(10 + j)->localPosition().x, 100 + 100 * j, 5) << j;
    EXPECT_NEAR(Slot(10 + j)->localPosition().y, 600, 5) << j;
  }
  EXPECT_EQ(record->Money(), 100);
  EXPECT_EQ(Counter(), "100");

  ASSERT_TRUE(RunUntil([&] { return record->Money() == 110; }, 30));
  EXPECT_EQ(prefs().GetInt("money"), 110);
  EXPECT_EQ(Counter(), "100");  // nothing has arrived yet
  ASSERT_TRUE(RunUntil([&] { return Counter() != "100"; }, 120));
  EXPECT_EQ(Counter(), "110");
  ASSERT_TRUE(RunUntil([&] { return !Slot(10)->activeSelf() && !Slot(19)->activeSelf(); }, 120));
}

TEST_F(CoinAnimationTest, ABonusCutShortByLeavingTheScreenIsStillPaid) {
  record->SetMoney(100);
  hub->OnClear.Fire();
  Run(0.5);
  screen->Hide();
  EXPECT_EQ(record->Money(), 110);
  screen->Show();
  Run(2);
  EXPECT_EQ(record->Money(), 110);  // and only once
}

TEST_F(CoinAnimationTest, ABonusOfMoreThanTenCoinsFliesTenAndPaysThemAll) {
  record->SetMoney(0);
  screen->StartRoutine(screen->CreateMoneyA(12));
  EXPECT_TRUE(Slot(19)->activeSelf());
  EXPECT_FALSE(Slot(9)->activeSelf());
  Run(1.5);
  EXPECT_EQ(record->Money(), 12);
}

TEST_F(CoinAnimationTest, ABoardClearedByAVolleyPaysTheBurstAndCountsTheClear) {
  board->ReSet();
  // The last block, straight above the launch point.
  LittleBlock& last = *board->Cell(3, 4);
  last.SetMBlockType(BlockType::block);
  last.SetLife(1);
  record->SetMoney(200);
  screen->RefreshUI();
  const int clears = record->ClearCount();

  Fire({0, 1});
  ASSERT_TRUE(RunUntil([&] { return record->ClearCount() == clears + 1; }, 300));
  EXPECT_EQ(prefs().GetInt("clearCount"), clears + 1);
  EXPECT_EQ(Counter(), "200");
  ASSERT_TRUE(RunUntil([&] { return Counter() != "200"; }, 200));
  EXPECT_EQ(Counter(), "210");
  EXPECT_EQ(record->Money(), 210);
  ASSERT_TRUE(RunUntil([] { return StaticData::CanShot; }, 600));
  EXPECT_EQ(record->Money(), 210);
}

}  // namespace
