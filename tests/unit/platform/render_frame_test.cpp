#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "unit/platform/render_test_pictures.h"

using namespace pf;
using namespace render_test;

namespace {

// A 100 x 200 offscreen frame; the camera at the origin sees 5 units up and
// down, so one unit is 20 pixels and the world origin is pixel (50, 100).
class HeadlessFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    render = engine.AddSystem(RenderSystem::CreateHeadless(100, 200));
    Camera* camera = engine.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color{0, 0, 0, 1};
    // 20 x 20 pixels at 20 pixels per unit: one world unit square.
    assets.WritePng("red.png", 20, 20, [](int, int) { return kRed; });
    assets.WriteText("white.svg", SolidSvg(20, 20, "#ffffff"));
    // Left half red, right half blue: shows which way a turn went.
    assets.WritePng("halves.png", 20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; });
    // Bottom half red, top half green: shows how a strip lays its tiles.
    assets.WritePng("tile.png", 20, 20, [](int, int y) { return y >= 10 ? kRed : kGreen; });
  }

  SpriteRenderer* AddSprite(const std::string& picture, Vec3 at, int sortingOrder = 0) {
    GameObject* o = engine.scene().CreateObject(picture);
    o->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::LoadResource(picture);
    r->sprite->SetPixelsPerUnit(20);
    r->sortingOrder = sortingOrder;
    return r;
  }

  FrameImage Draw() {
    engine.Step(0.016);
    return render->CaptureFrame();
  }

  // A body without gravity rising one unit (20 pixels) per fixed step of 0.02 s.
  GameObject* RisingBall() {
    if (!engine.system<PhysicsSystem>()) engine.AddSystem(std::make_unique<PhysicsSystem>());
    GameObject* ball = engine.scene().CreateObject("ball");
    auto* body = ball->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->SetVelocity(Vec2(0, 50));
    return ball;
  }

  // One fixed step and half of the next: the rising ball stands at y = 1, and
  // its red picture is drawn halfway back, centred on pixel row 110.
  void ExpectDrawnHalfwayBackAfterAStepAndAHalf(const GameObject& ball) {
    engine.Step(0.03);
    ASSERT_NEAR(ball.position().y, 1, 1e-3f);
    FrameImage frame = render->CaptureFrame();
    EXPECT_EQ(frame.PixelAt(50, 101), kRed);
    EXPECT_EQ(frame.PixelAt(50, 118), kRed);
    EXPECT_EQ(frame.PixelAt(50, 97), kBlack);
    EXPECT_EQ(frame.PixelAt(50, 123), kBlack);
  }

  TempAssetRoot assets;
  Engine engine;
  RenderSystem* render = nullptr;
};

}  // namespace

TEST_F(HeadlessFrame, ASpriteIsDrawnWhereTheCameraPutsItsWorldPosition) {
  for (const char* picture : {"red", "white"}) {
    SCOPED_TRACE(picture);
    SpriteRenderer* sprite = AddSprite(picture, Vec3(1, 2, 0));
    sprite->color = Color{1, 0, 0, 1};  // white tinted red looks like the red picture
    FrameImage frame = Draw();
    // World (1, 2) is pixel (70, 140); the square spans 60..80 by 130..150.
    EXPECT_EQ(frame.PixelAt(70, 140), kRed);
    EXPECT_EQ(frame.PixelAt(61, 131), kRed);
    EXPECT_EQ(frame.PixelAt(78, 148), kRed);
    EXPECT_EQ(frame.PixelAt(57, 140), kBlack);
    EXPECT_EQ(frame.PixelAt(70, 153), kBlack);
    EXPECT_EQ(frame.PixelAt(50, 100), kBlack);
    engine.scene().Destroy(&sprite->gameObject());
  }
}

TEST_F(HeadlessFrame, ScaleSizesAndRotationTurnsCounterClockwise) {
  SpriteRenderer* sprite = AddSprite("halves", Vec3(0, 0, 0));
  sprite->gameObject().SetLocalScale(Vec3(2, 2, 1));
  sprite->gameObject().SetRotation(90);
  FrameImage frame = Draw();
  // 40 pixels wide now; a quarter turn counter-clockwise brings the right
  // (blue) half to the top.
  EXPECT_EQ(frame.PixelAt(50, 115), kBlue);
  EXPECT_EQ(frame.PixelAt(50, 85), kRed);
  EXPECT_EQ(frame.PixelAt(50, 125), kBlack);
}

TEST_F(HeadlessFrame, TintAndAlphaMultiplyThePicture) {
  AddSprite("white", Vec3(-1, 0, 0))->color = Color{0, 1, 0, 1};
  AddSprite("white", Vec3(1, 0, 0))->color = Color{1, 1, 1, 0.5f};
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(30, 100), kGreen);
  Rgba8 half = frame.PixelAt(70, 100);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.r, half.g);
}

TEST_F(HeadlessFrame, HigherSortingOrdersCoverLowerOnesAndTiesGoByHierarchy) {
  AddSprite("red", Vec3(-1, 0, 0), 1);
  AddSprite("white", Vec3(-1, 0, 0), 0)->color = Color{0, 0, 1, 1};  // later, but below
  AddSprite("white", Vec3(1, 0, 0))->color = Color{0, 0, 1, 1};
  AddSprite("red", Vec3(1, 0, 0));  // same order, later in the hierarchy: on top
  SpriteRenderer* hidden = AddSprite("white", Vec3(0, 3, 0), 5);
  hidden->SetEnabled(false);
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(30, 100), kRed);
  EXPECT_EQ(frame.PixelAt(70, 100), kRed);
  EXPECT_EQ(frame.PixelAt(50, 160), kBlack);
}

TEST_F(HeadlessFrame, ATiledStripRepeatsWholeTilesAndCutsTheLastOne) {
  GameObject* o = engine.scene().CreateObject("ArrowTex1");
  // The unit quad scaled to 1 x 3.5 units, tiles one unit long: 3.5 tiles
  // from y = -1.75 (pixel 65) up to 1.75 (pixel 135).
  o->SetLocalScale(Vec3(1, 3.5f, 1));
  auto* strip = o->AddComponent<TiledStrip>();
  strip->sprite = Sprite::LoadResource("tile");
  strip->tiling = 3.5f;
  FrameImage frame = Draw();
  // Every whole tile is red below and green above, its picture upright.
  for (int tile = 0; tile < 3; ++tile) {
    SCOPED_TRACE(tile);
    EXPECT_EQ(frame.PixelAt(50, 65 + 20 * tile + 5), kRed);
    EXPECT_EQ(frame.PixelAt(50, 65 + 20 * tile + 15), kGreen);
  }
  // The last half tile shows only the lower (red) half, not a squeezed tile.
  EXPECT_EQ(frame.PixelAt(50, 128), kRed);
  EXPECT_EQ(frame.PixelAt(50, 133), kRed);
  EXPECT_EQ(frame.PixelAt(50, 138), kBlack);
  EXPECT_EQ(frame.PixelAt(38, 100), kBlack);  // 20 pixels wide: 40..60
}

TEST_F(HeadlessFrame, WorldTextIsDrawnAtItsAnchor) {
  ASSERT_TRUE(FontAvailable());
  GameObject* o = engine.scene().CreateObject("life");
  o->SetPosition(Vec3(0, 2, 0));  // pixel (50, 140)
  auto* text = o->AddComponent<TextMesh>();
  text->text = "88";
  text->fontSize = 10;
  text->characterSize = 1;  // one unit (20 pixels) per em
  text->anchor = TextAnchor::LowerLeft;
  FrameImage frame = Draw();
  EXPECT_GT(CountDifferent(frame, ScreenRect{50, 140, 25, 25}, kBlack), 20);
  EXPECT_EQ(CountDifferent(frame, ScreenRect{20, 140, 30, 25}, kBlack), 0);  // left of the anchor
  EXPECT_EQ(CountDifferent(frame, ScreenRect{50, 110, 30, 30}, kBlack), 0);  // below it
}

TEST_F(HeadlessFrame, TheUiDrawsOverTheWorldAndOverlaysOverTheUiInTheirOrder) {
  AddSprite("red", Vec3(0, 0, 0));
  RenderSystem::SetUiDrawer([](Painter& p) { p.FillRect({0, 0, 100, 100}, {0, 1, 0, 1}); });
  RenderSystem::AddOverlay([](Painter& p) { p.FillRect({0, 0, 50, 50}, {0, 0, 1, 1}); });
  int removed = RenderSystem::AddOverlay([](Painter& p) { p.FillRect({0, 0, 100, 200}, {}); });
  RenderSystem::AddOverlay([](Painter& p) { p.FillRect({0, 0, 25, 25}, {1, 0, 0, 1}); });
  RenderSystem::RemoveOverlay(removed);
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(50, 95), kGreen);  // the UI covers the sprite
  EXPECT_EQ(frame.PixelAt(40, 40), kBlue);
  EXPECT_EQ(frame.PixelAt(10, 10), kRed);
  EXPECT_EQ(frame.PixelAt(50, 150), kBlack);
}

TEST_F(HeadlessFrame, ClipsCutDrawingAndNestedClipsIntersect) {
  RenderSystem::AddOverlay([](Painter& p) {
    p.PushClip({10, 10, 50, 50});
    p.PushClip({40, 40, 50, 50});
    p.FillRect({0, 0, 100, 200}, {1, 0, 0, 1});  // only 40..60 both ways
    p.PushClip({80, 80, 10, 10});                // no common part: nothing at all
    p.FillRect({0, 0, 100, 200}, {0, 0, 1, 1});
    p.PopClip();
    p.PopClip();
    p.FillRect({0, 0, 100, 200}, {0, 1, 0, 0.5f});  // inside the first clip only
    p.PopClip();
    p.FillRect({0, 190, 100, 10}, {1, 1, 1, 1});  // no clip left
  });
  FrameImage frame = Draw();
  EXPECT_NEAR(frame.PixelAt(50, 50).r, 127, 2);  // red, half covered by green
  EXPECT_EQ(frame.PixelAt(50, 50).b, 0);
  EXPECT_EQ(frame.PixelAt(20, 20).r, 0);
  EXPECT_GT(frame.PixelAt(20, 20).g, 100);
  EXPECT_EQ(frame.PixelAt(65, 65), kBlack);
  EXPECT_EQ(frame.PixelAt(5, 5), kBlack);
  EXPECT_EQ(frame.PixelAt(50, 195), kWhite);
}

TEST_F(HeadlessFrame, TextInEnglishAndChineseLandsInsideItsRectangle) {
  ASSERT_TRUE(FontAvailable());
  RenderSystem::AddOverlay([](Painter& p) {
    TextStyle style;
    style.fontSize = 18;
    style.color = Color{1, 1, 1, 1};
    p.DrawText("Level", style, {5, 150, 90, 30});
    style.align = HAlign::Center;
    style.valign = VAlign::Middle;
    p.DrawText("关卡", style, {5, 60, 90, 40});
  });
  FrameImage frame = Draw();
  EXPECT_GT(CountDifferent(frame, {5, 150, 90, 30}, kBlack), 30);
  EXPECT_GT(CountDifferent(frame, {5, 60, 90, 40}, kBlack), 30);
  EXPECT_EQ(CountDifferent(frame, {0, 0, 100, 55}, kBlack), 0);
  EXPECT_EQ(CountDifferent(frame, {0, 105, 100, 40}, kBlack), 0);
  // Centred: as much ink left of the middle as right of it, roughly.
  int left = CountDifferent(frame, {5, 60, 45, 40}, kBlack);
  int right = CountDifferent(frame, {50, 60, 45, 40}, kBlack);
  EXPECT_NEAR(left, right, (left + right) / 4);
}

TEST_F(HeadlessFrame, ARoundedRectangleLeavesItsCornersOpen) {
  RenderSystem::AddOverlay([](Painter& p) {
    p.FillRoundedRect({10, 10, 80, 60}, 20, {1, 1, 1, 1});
  });
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(50, 40), kWhite);
  EXPECT_EQ(frame.PixelAt(50, 11), kWhite);  // straight edges reach the rectangle's sides
  EXPECT_EQ(frame.PixelAt(11, 40), kWhite);
  for (Vec2 corner : {Vec2(11, 11), Vec2(88, 11), Vec2(11, 68), Vec2(88, 68)})
    EXPECT_EQ(frame.PixelAt(static_cast<int>(corner.x), static_cast<int>(corner.y)), kBlack);
}

TEST_F(HeadlessFrame, AScreenshotIsAPngOfTheLastFrame) {
  LogCapture log;
  fs::path file = assets.dir() / "shots" / "last.png";
  EXPECT_FALSE(render->SaveScreenshot(file));  // nothing drawn yet
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame"));
  AddSprite("red", Vec3(0, 0, 0));
  Draw();
  ASSERT_TRUE(render->SaveScreenshot(file));
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 100);
  EXPECT_EQ(png->h, 200);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  auto* centre = static_cast<Uint8*>(rgba->pixels) + 100 * rgba->pitch + 50 * 4;
  EXPECT_EQ((Rgba8{centre[0], centre[1], centre[2], centre[3]}), kRed);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(HeadlessFrame, ABodyAndItsChildrenAreDrawnBetweenTheirLastTwoPhysicsSteps) {
  GameObject* ball = RisingBall();
  AddSprite("red", Vec3(0, 0, 0))->gameObject().SetParent(ball);
  ExpectDrawnHalfwayBackAfterAStepAndAHalf(*ball);
}

// What is drawn, and in which order, is kept from frame to frame: every
// change between two frames shows in the second.
TEST_F(HeadlessFrame, EachFrameShowsWhatChangedSinceTheLastOne) {
  SpriteRenderer* red = AddSprite("red", Vec3(0, 0, 0));
  SpriteRenderer* blue = AddSprite("white", Vec3(0, 0, 0));
  blue->color = Color{0, 0, 1, 1};
  auto centre = [&] { return Draw().PixelAt(50, 100); };
  EXPECT_EQ(centre(), kBlue);  // later in the hierarchy
  red->sortingOrder = 1;
  EXPECT_EQ(centre(), kRed);
  red->sortingOrder = 0;
  EXPECT_EQ(centre(), kBlue);
  blue->gameObject().SetActive(false);
  EXPECT_EQ(centre(), kRed);
  blue->gameObject().SetActive(true);
  blue->gameObject().SetAsFirstSibling();
  EXPECT_EQ(centre(), kRed);
  red->SetEnabled(false);
  EXPECT_EQ(centre(), kBlue);
  SpriteRenderer* green = AddSprite("white", Vec3(0, 0, 0));
  green->color = Color{0, 1, 0, 1};
  EXPECT_EQ(centre(), kGreen);
  engine.scene().Destroy(&green->gameObject());
  EXPECT_EQ(centre(), kBlue);
  engine.scene().Destroy(&blue->gameObject());
  EXPECT_EQ(centre(), kBlack);
}

TEST_F(HeadlessFrame, ASpritePutUnderABodyAfterItWasDrawnMovesWithTheBody) {
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  SpriteRenderer* picture = AddSprite("red", Vec3(0, 0, 0));
  engine.Step(0.02);  // drawn once with no body about
  GameObject* ball = RisingBall();
  picture->gameObject().SetParent(ball);
  // As a body's children always are: drawn halfway between its last two steps.
  ExpectDrawnHalfwayBackAfterAStepAndAHalf(*ball);
}
