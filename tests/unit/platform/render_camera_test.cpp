/*
 * Checks how a camera maps world points to screen pixels and back, and which camera counts as the
 * main one. The fixture builds an engine with a headless renderer of known size, so expected
 * pixels can be worked out by hand; the last test has no renderer and takes the size from the
 * input system.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"

using namespace pf;

namespace {

// A 200 x 400 pixel frame; the camera at (1, 2) sees 4 units up and down,
// so one unit is 50 pixels.
class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddSystem(RenderSystem::CreateHeadless(200, 400));
    GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->SetPosition(Vec3(1, 2, -10));
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 4;
  }
  Engine engine;
  Camera* camera = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(CameraProjection, HalfTheScreenHeightIsTheOrthographicSize) {
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 50);
  struct Case {
    Vec3 world, screen;
  };
  // For (3, 6, 0): x is 100 + (3 - 1) * 50 = 200, y is 200 + (6 - 2) * 50 = 400, and the depth is
  // 0 - (-10) = 10.
  const Case cases[] = {
      {{1, 2, 0}, {100, 200, 10}},     // the camera's point is the screen's centre
      {{-1, -2, 0}, {0, 0, 10}},       // lower-left corner
      {{3, 6, 0}, {200, 400, 10}},     // upper-right corner: 4 units up is the top edge
      {{1.5f, 1, 5}, {125, 150, 15}},  // z is the depth in front of the camera
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraProjection, WorldAndScreenPointsRoundTripAfterTheCameraMovesAndZooms) {
  camera->gameObject().SetPosition(Vec3(-3.5f, 7, 0));
  camera->orthographicSize = 7.1f;
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(-3.5f, 7, 0), Vec3(12.25f, -4, 0), Vec3(0.3f, 0.7f, 2)}) {
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
  }
  // The view is twice 7.1, or 14.2 units, high across 400 pixels.
  EXPECT_NEAR(camera->pixelsPerUnit(), 400 / 14.2f, 1e-3f);
}

TEST_F(CameraProjection, TheMainCameraIsTheFirstEnabledOneStillEnabled) {
  GameObject* second = engine.scene().CreateObject("Second");
  Camera* other = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
  camera->SetEnabled(true);
  // Enabling the camera again puts it behind the other one: the order of enabling decides, not
  // that of creation.
  EXPECT_EQ(Camera::main(), other);
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
  engine.scene().Destroy(&camera->gameObject());
  engine.scene().FlushDestroyed();
  // The first camera is destroyed and the second sits on an inactive object, so none is left.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraWithoutRenderer, ProjectsOntoTheScreenSizeTheHostReports) {
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>())->SetScreenSize(Vec2(1080, 1920));
  Camera* camera = engine.scene().CreateObject("cam")->AddComponent<Camera>();
  camera->orthographicSize = 6.2f;
  // A point 6.2 units up lies on the top edge, in the middle of the width: (540, 1920).
  Vec3 top = camera->WorldToScreenPoint(Vec3(0, 6.2f, 0));
  EXPECT_NEAR(top.x, 540, 1e-3f);
  EXPECT_NEAR(top.y, 1920, 1e-2f);
}
