/*
 * Checks two visual effects by stepping the engine by hand: a burst that moves its shards outwards
 * while fading them and starts over when its object is shown again, and a tint that writes the mix
 * of two colours to its renderer.
 */
#include <gtest/gtest.h>

#include "board/break_burst.h"
#include "board/color_go.h"
#include "platform/prefab.h"
#include "unit/board/board_test_env.h"

namespace {

class BoardEffects : public game_test::GameTest {
 protected:
  board_test::GameAssets assets;
};

}  // namespace

TEST_F(BoardEffects, TheBreakBurstSpreadsAndFadesItsShardsAndReplaysWhenShownAgain) {
  pf::GameObject* effect = scene().Add(pf::BuildPrefab("Prefabs/BreakEffect"));
  auto* burst = effect->GetComponent<BreakBurst>();
  ASSERT_NE(burst, nullptr);
  ASSERT_GT(effect->childCount(), 4u);
  pf::GameObject* shard = effect->child(0);
  auto* picture = shard->GetComponent<pf::SpriteRenderer>();
  const float startDistance = shard->localPosition().Length();
  engine().Step(burst->duration / 2);
  EXPECT_GT(shard->localPosition().Length(), startDistance);
  EXPECT_LT(picture->color.a, 1.0f);
  // Ten quarter steps run 2.5 durations, well past the end, so distance and alpha must stop at
  // their final values.
  for (int i = 0; i < 10; ++i) engine().Step(burst->duration / 4);
  EXPECT_EQ(picture->color.a, 0.0f);
  EXPECT_NEAR(shard->localPosition().Length(), 0.1f + burst->distance, 1e-4);
  effect->SetActive(false);
  effect->SetActive(true);
  EXPECT_EQ(burst->elapsed(), 0.0f);
  EXPECT_EQ(picture->color.a, 1.0f);
}

TEST_F(BoardEffects, ColorGoTintsItsRendererWithTheEvenMixEveryFrame) {
  pf::GameObject* object = scene().CreateObject("tinted");
  auto* picture = object->AddComponent<pf::SpriteRenderer>();
  auto* tint = object->AddComponent<ColorGo>();
  engine().Step(0.02);
  EXPECT_EQ(picture->color, (pf::Color{0.5f, 0.5f, 0, 1}));  // red and green
  tint->colorEnd = {1, 1, 1, 0};
  picture->color = {0, 0, 0, 1};
  engine().Step(0.02);
  // Red (1, 0, 0, 1) mixed evenly with (1, 1, 1, 0), alpha included; the black set on the renderer
  // is overwritten.
  EXPECT_EQ(picture->color, (pf::Color{1, 0.5f, 0.5f, 0.5f}));
}
