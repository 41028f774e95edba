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

// Whole tiles only: a fraction would draw a dot cut short at the strip's tip.
void ExpectWholeTiles(const pf::GameObject* strip) {
  const float tiles = strip->GetComponent<pf::TiledStrip>()->tiling;
  EXPECT_NEAR(tiles, std::round(tiles), 1e-4f) << strip->name();
  EXPECT_NEAR(tiles, strip->localScale().y / kTile, 1e-4f) << strip->name();
}

TEST_F(RayReflectionTest, TheFirstSegmentIsWholeTilesEndingAtTheWall) {
  WallAbove(3.1f);
  Draw({0, 1}, 10);
  EXPECT_NEAR(Start(tex1), 0.2f, 1e-4f);
  EXPECT_NEAR(End(tex1), 2.95f, 1e-4f);  // 11 tiles fit in the 2.9 up to the wall
  ExpectWholeTiles(tex1);
  // The bounce marker sits on the wall, turned along the reflection.
  EXPECT_NEAR(spoint2->position().y, 3.1f, 1e-4f);
  EXPECT_NEAR(spoint2->up().y, -1.0f, 1e-4f);
}

TEST_F(RayReflectionTest, TheSecondSegmentStartsAtTheBounceAndStopsBeforeTheNextObstacle) {
  WallAbove(3);
  WallBelow(-2.1f);  // 5.1 units back down from the bounce
  Draw({0, 1}, 10);
  EXPECT_NEAR(Start(tex2), 0.0f, 1e-4f);
  EXPECT_NEAR(End(tex2), 5.0f, 1e-4f);  // 20 tiles fit in the 5.1
  ExpectWholeTiles(tex2);
  EXPECT_TRUE(tex2->activeSelf());
}

TEST_F(RayReflectionTest, TheSecondSegmentTakesWhatRemainsWhenTheNextObstacleIsFar) {
  WallAbove(3);
  WallBelow(-15);
  Draw({0, 1}, 10);
  EXPECT_NEAR(End(tex1), 2.95f, 1e-4f);
  EXPECT_NEAR(Length2(), 7.0f, 1e-4f);  // 10 - 3 = 7 remains: 28 tiles
  ExpectWholeTiles(tex2);
}

TEST_F(RayReflectionTest, APreviewShorterThanTheWayShowsNoBounce) {
  WallAbove(8);
  for (float length : {2.75f, 2.6f, 2.5f}) {
    Draw({0, 1}, 10);  // a long preview first: the short one must not keep its bounce
    ASSERT_GT(Length2(), 0.0f);
    Draw({0, 1}, length);
    EXPECT_LE(End(tex1), length + 1e-4f) << length;
    EXPECT_GT(End(tex1), length - kTile) << length;
    ExpectWholeTiles(tex1);
    EXPECT_NEAR(Length2(), 0.0f, 1e-4f) << "nothing at the far wall, apart from the preview";
    EXPECT_EQ(tex2->GetComponent<pf::TiledStrip>()->tiling, 0.0f);
  }
}

TEST_F(RayReflectionTest, ARemainderSmallerThanATileStillShowsOneTileAtTheBounce) {
  WallAbove(3);
  Draw({0, 1}, 3.1f);
  EXPECT_NEAR(Length2(), kTile, 1e-4f);
  EXPECT_NEAR(Start(tex2), 0.0f, 1e-4f);
}

TEST_F(RayReflectionTest, WithoutLaterPassesTheSecondSegmentRunsThroughTheNextObstacle) {
  WallAbove(3);
  WallBelow(-1);  // four units back down from the bounce
  preview->nReflections = 0;
  Draw({0, 1}, 10);
  EXPECT_NEAR(Length2(), 7.0f, 1e-4f);
  preview->nReflections = 2;
  Draw({0, 1}, 10);
  EXPECT_NEAR(Length2(), 4.0f, 1e-4f);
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
  const float remainder = 10 - 3 * std::sqrt(2.0f);
  EXPECT_NEAR(Length2(), remainder - std::fmod(remainder, kTile), 1e-4f);
  ExpectWholeTiles(tex1);
  ExpectWholeTiles(tex2);
}

TEST_F(RayReflectionTest, LayersOutsideTheMaskAreSeenThrough) {
  WallAbove(2, 12);  // the ground's layer
  WallAbove(4);
  Draw({0, 1}, 10);
  EXPECT_NEAR(spoint2->position().y, 4.0f, 1e-4f);
}

}  // namespace
