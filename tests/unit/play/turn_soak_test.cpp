// Turns fired by the built-in player at x4 while a second player taps the
// recall at random moments (the landing window among them) and restarts the
// game from the pause pop-up, all through the real screens and input: every
// turn ends, the level rises by one per turn, and a recall costs its price
// once or, when it comes too late, nothing.
//
// ./test runs a short soak; scripts/soak-turns.sh runs the long one
// (BV_SOAK_TURNS turns, seeded by BV_SOAK_SEED).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/random.h"
#include "play/autoplay.h"
#include "unit/play/game_main_screen_env.h"

namespace {

// With the default seed, enough for a recall taken and one refused.
constexpr int kTurnsThatReachEveryCase = 30;
// GCC says __SANITIZE_ADDRESS__; clang answers __has_feature, which GCC 12 lacks.
#if defined(__SANITIZE_ADDRESS__)
#define BV_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_UNDER_ASAN 1
#endif
#endif
#if defined(BV_UNDER_ASAN)
constexpr int kShortSoakTurns = 30;  // the sanitizer build runs several times slower
#else
constexpr int kShortSoakTurns = 100;
#endif
constexpr int kFramesPerTurn = 20000;
// A ball this far above the launch line lands within a few frames at x4.
constexpr float kLandingHeight = 0.8f;

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

enum class Recall { None, DuringTheVolley, AsTheLastBallLands, AfterTheLastBallLanded };

class TurnSoak : public game_test::GameMainScreenTest {
 protected:
  // Coins held, counting those caught in this volley, which the level step books.
  std::int64_t Wealth() const { return std::int64_t{record->Money()} + record->MoneyTemp; }

  // Taps the recall when it shows; fails the test if the tap took coins
  // other than once for a recall it took.
  void TapRecall() {
    if (!pf::TopmostVisibleWidgetNamed("btnCollected")) return;
    const bool out = !StaticData::Collected;
    const std::int64_t before = Wealth();
    const int level = StaticData::Level;
    caught = 0;
    ASSERT_TRUE(Tap("btnCollected"));
    const bool taken = out && StaticData::Collected;
    recalls += taken;
    refused += !taken;
    const std::int64_t change = Wealth() - caught - before;
    if (StaticData::Level == level) {
      EXPECT_EQ(change, taken ? -record->cellectCost : 0)
          << (taken ? "a recall" : "a refused recall");
    } else {
      // The board stepped within the tap's frames and booked the coin items
      // on its bottom row: the recall came too late, and those coins can
      // only add to what the player holds.
      EXPECT_FALSE(taken) << "a recall taken as the board stepped";
      EXPECT_GE(change, 0) << "a refused recall as the board stepped";
    }
  }

  void RestartFromThePausePopup() {
    if (!Tap("pause")) return;
    // During a screen change the pop-up comes a second later.
    ASSERT_TRUE(RunUntil([&] { return Visible(ViewType::v_Pause); }, 120));
    ASSERT_TRUE(Tap("restart"));
    // A restart throws the run away, so it asks first.
    ASSERT_TRUE(RunUntil([&] { return Visible(ViewType::v_Messagebox); }, 120));
    ASSERT_TRUE(Tap("yes"));
    ++restarts;
  }

  void ContinueWithCoins() {
    ASSERT_TRUE(RunUntil([&] { return Visible(ViewType::v_Relife); }, 120));
    record->SetMoney(record->RelifeCost() + record->cellectCost * 100);
    ASSERT_TRUE(Tap("ButtonReLife_jinbi"));
    ++continues;
  }

  // One ball is still out and about to land.
  bool LastBallNearTheGround() const {
    if (StaticData::PlayerBallsFire - StaticData::PlayerBallOnGround != 1) return false;
    for (LittleBall* ball : volley->lstFireBall)
      if (ball->gameObject().activeInHierarchy() && ball->collider->enabled() &&
          ball->gameObject().position().y < StaticData::StartY() + kLandingHeight)
        return true;
    return false;
  }

  struct CoinCounter {
    int* caught;
    void On(pf::Vec3, int amount) { *caught += amount; }
  };

  int caught = 0;
  int recalls = 0, refused = 0, restarts = 0, continues = 0;
};

TEST_F(TurnSoak, EveryTurnEndsOnceAndEveryRecallCostsItsPriceOnceOrNothing) {
  const int turns = FromEnvironment("BV_SOAK_TURNS", kShortSoakTurns);
  pf::SeedRandom(static_cast<std::uint64_t>(FromEnvironment("BV_SOAK_SEED", 20261225)));
  CoinCounter coins{&caught};
  hub->OnMoneyA.Subscribe(&coins, &CoinCounter::On);
  record->SetMoney(100000);
  EnableAutoplay();
  for (int t = 0; t < turns; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    ASSERT_TRUE(RunUntil([&] { return turn->phase() == TurnPhase::Volley; }, 120))
        << "autoplay did not fire";
    turn->TimeScale(4);  // the speed button
    const int level = StaticData::Level;
    const int total = StaticData::TotalLevel;
    const auto recall = static_cast<Recall>(pf::RandomRange(0, 4));
    const int recallFrame = pf::RandomRange(0, 20);
    const bool restart = pf::RandomRange(0, 25) == 0;
    const int restartFrame = pf::RandomRange(0, 120);
    bool restarted = false, tapped = false;
    int frame = 0;
    const bool ended = RunUntil(
        [&] {
          const bool out = turn->phase() == TurnPhase::Volley;
          if (!tapped && out &&
              ((recall == Recall::DuringTheVolley && frame >= recallFrame) ||
               (recall == Recall::AsTheLastBallLands && LastBallNearTheGround()))) {
            tapped = true;
            TapRecall();
          }
          if (recall == Recall::AfterTheLastBallLanded && turn->phase() == TurnPhase::Returning &&
              frame % 7 == 0)
            TapRecall();
          if (restart && !restarted && frame == restartFrame &&
              turn->phase() != TurnPhase::Aiming) {
            RestartFromThePausePopup();
            restarted = true;
          }
          if (turn->phase() == TurnPhase::ContinueOffer) ContinueWithCoins();
          ++frame;
          return turn->phase() == TurnPhase::Aiming;
        },
        kFramesPerTurn);
    ASSERT_TRUE(ended) << "the turn never ended, in " << TurnPhaseName(turn->phase());
    if (restarted) {
      EXPECT_EQ(StaticData::Level, record->StartLevel);
    } else {
      EXPECT_EQ(StaticData::Level, level + 1);
      EXPECT_EQ(StaticData::TotalLevel, total + 1);
    }
    record->SetMoney(100000);
  }
  hub->OnMoneyA.Unsubscribe(&coins, &CoinCounter::On);
  std::printf("[ soak ] %d turns: %d recalls taken, %d refused, %d restarts, %d continues\n", turns,
              recalls, refused, restarts, continues);
  RecordProperty("recalls", recalls);
  RecordProperty("refusedRecalls", refused);
  RecordProperty("restarts", restarts);
  RecordProperty("continues", continues);
  // The random moments did reach every case.
  if (turns >= kTurnsThatReachEveryCase) {
    EXPECT_GT(recalls, 0);
    EXPECT_GT(refused, 0);
  }
}

}  // namespace
