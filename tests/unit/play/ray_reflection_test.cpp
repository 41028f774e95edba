// The aim preview: whole tiles, the bounce and the one-bounce limit, against
// walls of our own placed at known distances.
#include "play/ray_reflection.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/controller_data.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "unit/data/record_test_env.h"

namespace {

using game_test::RecordTest;

constexpr float kTile = 0.25f;  // exact in binary, so whole tiles compare exactly

class RayReflectionTest : public RecordTest {
 protected:
  RayReflectionTest() {
    engine().AddSystem(std::make_unique<pf::PhysicsSystem>());
    arrow = scene().CreateObject("Arrow");
    tex1 = Strip("ArrowTex1", arrow);
    spoint = scene().CreateObject("SPoint", arrow);
    spoint2 = scene().CreateObject("SPoint2", arrow);
    tex2 = Strip("ArrowTex2", spoint2);
    preview = arrow->AddComponent<RayReflection>();
    preview->ArrowTex1 = tex1;
    preview->ArrowTex2 = tex2;
    preview->SPoint = spoint;
    preview->SPoint2 = spoint2;
    preview->Awake();
  }

  pf::GameObject* Strip(const char* name, pf::GameObject* parent) {
    pf::GameObject* strip = scene().CreateObject(name, parent);
    strip->AddComponent<pf::TiledStrip>();
    strip->SetLocalScale({kTile, 1, 1});
    return strip;
  }

  // A wall of the preview's layers whose near face is the horizontal line y.
  void WallAbove(float y, int layer = 9) { Wall({0, y + 0.5f}, {40, 1}, layer); }
  void WallBelow(float y) { Wall({0, y - 0.5f}, {40, 1}, 9); }
  void Wall(pf::Vec2 centre, pf::Vec2 size, int layer) {
    pf::GameObject* wall = scene().CreateObject("wall");
    wall->SetLayer(layer);
    wall->SetPosition(pf::Vec3(centre));
    wall->AddComponent<pf::BoxCollider2D>()->size = size;
  }

  // Aims the preview from the origin and draws one frame of it.
  void Draw(pf::Vec2 aim, float length) {
    engine().Step(1.0 / 60);  // the walls join the world
    record->currentLength = length;
    arrow->SetRotation(std::atan2(-aim.x, aim.y) * pf::kRadToDeg);
    preview->RayLine();
  }

  float Length1() const { return tex1->localScale().y; }
  float Length2() const { return tex2->localScale().y; }
  // Where a strip ends along its own up axis, measured from its parent.
  static float End(const pf::GameObject* strip) {
    return strip->localPosition().y + strip->localScale().y / 2;
  }
  static float Start(const pf::GameObject* strip) {
    return strip->localPosition().y - strip->localScale().y / 2;
  }

  pf::GameObject* arrow = nullptr;
  pf::GameObject* tex1 = nullptr;
  pf::GameObject* tex2 = nullptr;
  pf::GameObject* spoint = nullptr;
  pf::GameObject* spoint2 = nullptr;
  RayReflection* preview = nullptr;
};

TEST_F(RayReflectionTest, TheFirstSegmentEndsOnTheFirstTileBoundaryPastTheWall) {
  WallAbove(3.1f);
  Draw({0, 1}, 10);
  EXPECT_NEAR(Start(tex1), 0.2f, 1e-4f);
  EXPECT_NEAR(End(tex1), 3.25f, 1e-4f);  // 3.1 rounded up to 13 tiles
  auto* strip = tex1->GetComponent<pf::TiledStrip>();
  EXPECT_NEAR(strip->tiling, Length1() / kTile, 1e-4f);
  // The bounce marker sits on the wall, turned along the reflection.
  EXPECT_NEAR(spoint2->position().y, 3.1f, 1e-4f);
  EXPECT_NEAR(spoint2->up().y, -1.0f, 1e-4f);
}

TEST_F(RayReflectionTest, TheSecondSegmentStopsAtTheNextObstacleInWholeTiles) {
  WallAbove(3);
  WallBelow(-2.1f);  // 5.1 units back down from the bounce
  Draw({0, 1}, 10);
  EXPECT_NEAR(Length2(), 5.0f + kTile, 1e-4f);  // 5.1 cut to 20 tiles, plus one
  EXPECT_NEAR(tex2->GetComponent<pf::TiledStrip>()->tiling, Length2() / kTile, 1e-4f);
  EXPECT_TRUE(tex2->activeSelf());
}

TEST_F(RayReflectionTest, TheSecondSegmentTakesWhatRemainsWhenTheNextObstacleIsFar) {
  WallAbove(3);
  WallBelow(-15);
  Draw({0, 1}, 10);
  // 10 - 3.05 = 6.95 remains, cut to 27 tiles, plus one.
  EXPECT_NEAR(Length1(), 3.05f, 1e-4f);
  EXPECT_NEAR(Length2(), 6.75f + kTile, 1e-4f);
}

TEST_F(RayReflectionTest, APreviewShorterThanTheWayIsRoundedUpToWholeTiles) {
  WallAbove(8);
  Draw({0, 1}, 2.75f);  // already on a tile boundary: nothing remains
  EXPECT_NEAR(End(tex1), 3.0f, 1e-4f);
  EXPECT_NEAR(Length2(), 0.0f, 1e-4f);
}

TEST_F(RayReflectionTest, ARemainderSmallerThanATileStillShowsExactlyOneTile) {
  WallAbove(8);
  Draw({0, 1}, 2.6f);  // the strip ends at 2.75, leaving 0.05
  EXPECT_NEAR(End(tex1), 2.75f, 1e-4f);
  EXPECT_NEAR(Length2(), kTile, 1e-4f);
}

TEST_F(RayReflectionTest, WithoutLaterPassesTheSecondSegmentRunsThroughTheNextObstacle) {
  WallAbove(3);
  WallBelow(-1);  // four units back down from the bounce
  preview->nReflections = 0;
  Draw({0, 1}, 10);
  EXPECT_NEAR(Length2(), 6.75f + kTile, 1e-4f);
  preview->nReflections = 2;
  Draw({0, 1}, 10);
  EXPECT_NEAR(Length2(), 4.0f + kTile, 1e-4f);
}

TEST_F(RayReflectionTest, TheGuideBouncesOnceOffAWallAtAnAngle) {
  Wall({3.5f, 0}, {1, 40}, 9);    // a side wall whose face is x = 3
  Wall({-6.5f, 0}, {1, 40}, 10);  // and another at x = -6, a block's layer
  Draw({1, 1}, 10);
  EXPECT_NEAR(spoint2->position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(spoint2->position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(spoint2->up().x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(spoint2->up().y, std::sqrt(0.5f), 1e-4f);
  // 12.7 units to the far wall along the reflection: the remainder is nearer.
  const float remainder = 10 - Length1();
  EXPECT_NEAR(Length2(), remainder - std::fmod(remainder, kTile) + kTile, 1e-4f);
}

TEST_F(RayReflectionTest, LayersOutsideTheMaskAreSeenThrough) {
  WallAbove(2, 12);  // the ground's layer
  WallAbove(4);
  Draw({0, 1}, 10);
  EXPECT_NEAR(spoint2->position().y, 4.0f, 1e-4f);
}

}  // namespace
