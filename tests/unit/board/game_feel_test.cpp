// The answers of the field to play, drawn headless: a hit block's flash, a
// blast's sweep, a ball's trail, the camera's shake and the clear's
// celebration, each with the "reduce motion" switch off and on.
#include <gtest/gtest.h>

#include "balls/ball_trail.h"
#include "balls/little_ball.h"
#include "board/beam_sweep.h"
#include "board/board_feel.h"
#include "board/break_burst.h"
#include "board/hit_flash.h"
#include "core/controller_message.h"
#include "platform/desktop_motion.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/render.h"
#include "platform/time.h"
#include "play/screen_shake.h"
#include "ui/screen_fit.h"
#include "unit/board/board_test_env.h"

namespace {

using board_test::BoardTest;

// The board drawn at 270 x 480 by the camera the game starts with, 31.6
// pixels a unit.
class Feel : public BoardTest {
 protected:
  void SetUp() override {
    render = engine().AddSystem(pf::RenderSystem::CreateHeadless(270, 480));
    eye = scene().CreateObject("Main Camera");
    eye->SetPosition({4, 4.6f, -10});
    camera = eye->AddComponent<pf::Camera>();
    camera->orthographicSize = 7.6f;  // the whole field: x -0.3 to 8.3
    BuildBoard(board_test::kEmptyRows);
  }

  pf::Rgba8 PixelAt(pf::Vec3 world) {
    const pf::FrameImage frame = render->CaptureFrame();
    const pf::Vec3 at = camera->WorldToScreenPoint(world);
    return frame.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Inside a cell's picture, clear of its number.
  static pf::Vec3 Corner(int x, int y) { return {1.0f + x - 0.3f, 1.0f + y - 0.3f, 0}; }
  static pf::Vec3 Centre(int x, int y) { return {1.0f + x, 1.0f + y, 0}; }
  pf::Vec3 NumberScale(int x, int y) { return At(x, y).TxtMesh()->gameObject().localScale(); }

  pf::RenderSystem* render = nullptr;
  pf::GameObject* eye = nullptr;
  pf::Camera* camera = nullptr;
  pf::GameObject ball{"ball"};
};

TEST_F(Feel, AHitBlockDiffersFromAnEqualNeighbourForTheFlashThenMatchesAgain) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    record->SetReduceMotion(reduced);
    Put(2, 3, BlockType::block, 6);
    Put(3, 3, BlockType::block, 5);  // the hit block's life after the hit
    Frame();
    const pf::Vec3 resting = NumberScale(2, 3);
    At(2, 3).mOnCollision(&ball);
    Frame();
    EXPECT_NE(PixelAt(Corner(2, 3)), PixelAt(Corner(3, 3)));
    EXPECT_EQ(At(2, 3).TxtMesh()->text, "5");
    // The number pops with full motion; reduced, only the colour changes.
    EXPECT_EQ(NumberScale(2, 3).x > resting.x, !reduced);
    Run(0.06);
    EXPECT_NE(PixelAt(Corner(2, 3)), PixelAt(Corner(3, 3)));
    Run(0.1);
    EXPECT_EQ(PixelAt(Corner(2, 3)), PixelAt(Corner(3, 3)));
    EXPECT_EQ(NumberScale(2, 3), resting);
  }
}

TEST_F(Feel, AFlashOnlyAnswersALostLife) {
  Put(2, 3, BlockType::block, 6);
  At(2, 3).SetLife(9);  // a row written or loaded, not a hit
  EXPECT_FALSE(At(2, 3).CurrentFlash()->IsPlaying());
  At(2, 3).mOnCollision(&ball);
  EXPECT_TRUE(At(2, 3).CurrentFlash()->IsPlaying());
  Put(4, 4, BlockType::block, 1);
  At(4, 4).mOnCollision(&ball);  // breaks: the burst answers, the visual is gone
  EXPECT_EQ(At(4, 4).MBlockType(), BlockType::Default);
}

// The item in the first column lights its row out to the far edge.
TEST_F(Feel, ABlastsBeamSweepsFromTheItemToTheFarEdge) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    record->SetReduceMotion(reduced);
    Put(0, 4, BlockType::DX, 3);
    Frame();
    const pf::Rgba8 background = PixelAt(Centre(5, 2));
    ASSERT_EQ(PixelAt(Centre(5, 4)), background);
    At(0, 4).mOnCollision(&ball);
    Frame();
    auto* sweep = At(0, 4).VisualOf(BlockType::DX)->Find("effect")->GetComponent<BeamSweep>();
    EXPECT_EQ(sweep->reach() < 1, !reduced);
    EXPECT_EQ(PixelAt(Centre(5, 4)) == background, !reduced);
    Run(0.12);
    EXPECT_NE(PixelAt(Centre(5, 4)), background);
    Run(0.4);
    EXPECT_EQ(PixelAt(Centre(5, 4)), background);  // faded out
    Put(0, 4, BlockType::Default, 0);
  }
}

TEST_F(Feel, ACaughtItemPopsWhereItWasAndTheNextCatchTakesTheNextPop) {
  pf::GameObject* holder = scene().CreateObject("feel");
  holder->SetActive(false);
  pf::GameObject* pop = scene().Add(pf::BuildPrefab("Prefabs/ItemPop"));
  pop->SetActive(false);
  auto* feel = holder->AddComponent<BoardFeel>();
  feel->itemPop = pop;
  feel->poolSize = 2;
  holder->SetActive(true);
  ASSERT_EQ(feel->pops().size(), 2u);
  Put(3, 5, BlockType::Money, 0);
  Put(4, 2, BlockType::littleBallAdd, 0);
  At(3, 5).mOnCollision(&ball);
  EXPECT_TRUE(feel->pops()[0]->activeSelf());
  EXPECT_EQ(feel->pops()[0]->position(), At(3, 5).gameObject().position());
  EXPECT_FALSE(feel->pops()[1]->activeSelf());
  At(4, 2).mOnCollision(&ball);
  EXPECT_EQ(feel->pops()[1]->position(), At(4, 2).gameObject().position());
}

// The clear's confetti covers the board: with full motion it flies out;
// reduced, it is shown spread out at once, stands still and only fades.
TEST_F(Feel, TheClearsCelebrationFliesOutOrWithMotionReducedStandsStillAndFades) {
  ControllerMessage* hub = SceneController<ControllerMessage>();
  pf::GameObject* holder = scene().CreateObject("feel");
  holder->SetActive(false);
  pf::GameObject* confetti = scene().Add(pf::BuildPrefab("Prefabs/Celebration"));
  confetti->SetActive(false);
  holder->AddComponent<BoardFeel>()->celebration = confetti;
  holder->SetActive(true);
  const float duration = confetti->GetComponent<BreakBurst>()->duration;
  pf::GameObject* shard = confetti->child(0);
  auto* picture = shard->GetComponent<pf::SpriteRenderer>();
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    record->SetReduceMotion(reduced);
    Frame();
    const pf::FrameImage before = render->CaptureFrame();
    hub->OnBoardCleared.Fire();
    Frame();
    ASSERT_TRUE(confetti->activeSelf());
    // Reduced, the shards stand at once where full motion only gets them later.
    EXPECT_EQ(shard->localPosition().Length() > 1, reduced);
    const pf::Vec3 place = shard->position();
    const pf::Vec3 size = shard->localScale();
    Run(duration / 3);
    const pf::Vec3 at = camera->WorldToScreenPoint(shard->position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_NE(render->CaptureFrame().PixelAt(x, y), before.PixelAt(x, y));  // drawn either way
    EXPECT_LT(picture->color.a, 1.0f);
    EXPECT_EQ(shard->position() == place && shard->localScale() == size, reduced);
    Run(duration);
    EXPECT_EQ(picture->color.a, 0.0f);
  }
}

// Every burst the board shows keeps its shards' places and sizes with motion
// reduced, and still fades away.
TEST_F(Feel, WithMotionReducedEveryBurstStandsStillAndFades) {
  record->SetReduceMotion(true);
  for (const char* prefab : {"Prefabs/BreakEffect", "Prefabs/ItemPop", "Prefabs/Celebration"}) {
    SCOPED_TRACE(prefab);
    pf::GameObject* burst = scene().Add(pf::BuildPrefab(prefab));
    burst->SetActive(true);
    Frame();
    const float duration = burst->GetComponent<BreakBurst>()->duration;
    pf::GameObject* shard = burst->child(0);
    const pf::Vec3 place = shard->localPosition();
    const pf::Vec3 size = shard->localScale();
    Run(duration / 2);
    EXPECT_EQ(shard->localPosition(), place);
    EXPECT_EQ(shard->localScale(), size);
    Run(duration);
    EXPECT_EQ(shard->GetComponent<pf::SpriteRenderer>()->color.a, 0.0f);
  }
}

// A ball of the game's template, flying: awake and touching.
class Trail : public Feel {
 protected:
  void SetUp() override {
    Feel::SetUp();
    pf::GameObject* made = scene().Add(pf::BuildPrefab("Prefabs/baseball"));
    made->SetActive(true);
    ballObject = made;
    trail = made->GetComponent<pf::TrailRenderer>();
    switcher = made->GetComponent<BallTrail>();
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(switcher, nullptr);
  }
  void FlyAcross() {
    for (int i = 0; i < 8; ++i) {
      ballObject->SetPosition({1.5f + 0.25f * i, 3.5f, 0});
      Frame();
    }
  }
  pf::GameObject* ballObject = nullptr;
  pf::TrailRenderer* trail = nullptr;
  BallTrail* switcher = nullptr;
};

TEST_F(Trail, AFlyingBallLeavesAFadingTrailAtX1Only) {
  Frame();
  const pf::Rgba8 background = PixelAt({2.5f, 3.5f, 0});
  FlyAcross();  // ends at x 3.25
  EXPECT_GT(trail->pointCount(), 2u);
  EXPECT_NE(PixelAt({3.0f, 3.5f, 0}), background);  // just behind the ball
  Run(0.3);                                         // standing still, the band shrinks away
  EXPECT_LE(trail->pointCount(), 1u);
  EXPECT_EQ(PixelAt({3.0f, 3.5f, 0}), background);
}

TEST_F(Trail, TheTrailIsOffWhenFastRestingOrReduced) {
  struct Case {
    const char* what;
    float timeScale;
    bool reduced;
    bool resting;
    bool wanted;
  };
  const Case cases[] = {{"x1 in flight", 1, false, false, true},
                        {"x2", 2, false, false, false},
                        {"x4", 4, false, false, false},
                        {"motion reduced", 1, true, false, false},
                        {"landed", 1, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record->SetReduceMotion(c.reduced);
    pf::SetTimeScale(c.timeScale);
    ballObject->GetComponent<LittleBall>()->collider->SetEnabled(!c.resting);
    EXPECT_EQ(switcher->Wanted(), c.wanted);
    FlyAcross();
    EXPECT_EQ(trail->pointCount() > 0, c.wanted);
  }
  pf::SetTimeScale(1);
}

TEST_F(Feel, TheCameraShakesOnABlastAndAClearUnlessMotionIsReduced) {
  auto* fit = eye->AddComponent<ScaleCamera>();
  auto* shake = eye->AddComponent<ScreenShake>();
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
    record->SetReduceMotion(reduced);
    shake->OnBlast({}, BlockType::DX);
    Frame();
    EXPECT_EQ(shake->offset() != pf::Vec2{}, !reduced);
    EXPECT_EQ(fit->shake, shake->offset());
    Run(0.3);
    EXPECT_EQ(shake->offset(), pf::Vec2{});
    shake->OnBoardCleared();
    Frames(2);
    EXPECT_EQ(shake->offset() != pf::Vec2{}, !reduced);
    Run(0.3);
  }
}

TEST_F(Feel, AFirstRunTakesTheDesktopsReduceMotionAndAStoredChoiceHolds) {
  pf::SetReducedMotionProbe([] { return true; });
  prefs().DeleteKey("ReduceMotion");
  record->LoadReduceMotion();
  EXPECT_TRUE(record->ReduceMotion());
  EXPECT_EQ(prefs().GetInt("ReduceMotion"), 1);
  record->SetReduceMotion(false);
  record->LoadReduceMotion();
  EXPECT_FALSE(record->ReduceMotion());  // the player's choice beats the desktop's
  pf::SetReducedMotionProbe([] { return false; });
}

}  // namespace
