/*
 * Renders whole frames off-screen and compares single pixels with expected colours to check what
 * the UI really paints. A test builds a few plainly coloured panels on the fixture's canvas and
 * calls Draw(), which runs one engine step and then captures the frame. The probed points are
 * picked so that a wrong order, clip or size would show another colour. Because a step comes
 * before the capture, a test may change a field or component and simply draw again.
 */
#include "platform/render.h"
#include "unit/platform/render_test_pictures.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using namespace render_test;
using ui_test::UiTest;

namespace {

// A 108 x 192 headless frame: one pixel is ten layout units, and the
// canvas centre is pixel (54, 96).
class UiDrawTest : public UiTest {
 protected:
  UiDrawTest() {
    render = engine.AddSystem(RenderSystem::CreateHeadless(108, 192));
    // Pointer positions must use the same 108 x 192 pixels as the frame, since one test asks
    // WidgetAt about the very pixel it has just probed.
    input->SetScreenSize({108, 192});
  }
  FrameImage Draw() {
    Step();
    return render->CaptureFrame();
  }
  Image* Solid(const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Color color) {
    Image* image = Panel(name, parent, size, at);
    image->color = color;
    return image;
  }

  RenderSystem* render = nullptr;
  TempAssetRoot assets;
};

TEST_F(UiDrawTest, WidgetsAreDrawnInHierarchyOrderAtTheirRectangles) {
  Solid("red", canvas, {400, 400}, {0, 0}, {1, 0, 0, 1});     // pixels 34..74, 76..116
  Solid("blue", canvas, {400, 400}, {200, 0}, {0, 0, 1, 1});  // pixels 54..94
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(40, 96), kRed);
  EXPECT_EQ(frame.PixelAt(60, 96), kBlue);  // the later sibling covers the earlier
  EXPECT_EQ(frame.PixelAt(90, 96), kBlue);
  EXPECT_EQ(frame.PixelAt(20, 96), kBlack);
  EXPECT_EQ(frame.PixelAt(40, 120), kBlack);
}

TEST_F(UiDrawTest, MasksClipTheirChildren) {
  Image* frameImage = Solid("mask", canvas, {400, 400}, {0, 0}, {0, 0, 1, 1});
  frameImage->gameObject().AddComponent<RectMask2D>();
  // Unclipped, the 1000 x 100 child would cover pixels 4..104 across and 91..101 vertically. So x
  // 30 turns red if the mask fails, while y 110 is left to the mask's own picture.
  Solid("wide", &frameImage->gameObject(), {1000, 100}, {0, 0}, {1, 0, 0, 1});
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(40, 96), kRed);
  EXPECT_EQ(frame.PixelAt(30, 96), kBlack);  // outside the mask
  EXPECT_EQ(frame.PixelAt(40, 110), kBlue);  // the mask's own picture
}

TEST_F(UiDrawTest, AMaskCanHideItsOwnPictureAndStillClip) {
  Image* maskImage = Solid("mask", canvas, {400, 400}, {0, 0}, {0, 0, 1, 1});
  maskImage->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  Solid("wide", &maskImage->gameObject(), {1000, 100}, {0, 0}, {1, 0, 0, 1});
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(40, 96), kRed);
  EXPECT_EQ(frame.PixelAt(30, 96), kBlack);
  EXPECT_EQ(frame.PixelAt(40, 110), kBlack);
  EXPECT_EQ(ui->WidgetAt({40, 110}), &maskImage->gameObject());  // it still catches the pointer
}

TEST_F(UiDrawTest, GroupAlphaFadesTheWholeSubtree) {
  GameObject* group = &Rect("group", canvas, {1080, 1920})->gameObject();
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid("white", group, {400, 400}, {0, 0}, {1, 1, 1, 1});
  FrameImage frame = Draw();
  Rgba8 p = frame.PixelAt(54, 96);
  // White at alpha 0.5 over black gives 0.5 * 255 = 127.5 per channel; the tolerance of 2 leaves
  // room for rounding.
  EXPECT_NEAR(p.r, 128, 2);
  EXPECT_NEAR(p.g, 128, 2);

  group->GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(Draw().PixelAt(54, 96), kBlack);
}

TEST_F(UiDrawTest, APictureFillsItsRectangleOrKeepsItsAspect) {
  assets.WritePng("wide.png", 40, 20, [](int, int) { return kGreen; });
  Image* image = Panel("picture", canvas, {400, 400});
  image->sprite = Sprite::LoadResource("wide");
  ASSERT_NE(image->sprite, nullptr);
  FrameImage frame = Draw();
  // The rectangle spans y 76..116. Stretched, the 2:1 sprite fills it and reaches y 80; with its
  // aspect kept it shrinks to y 86..106 and this pixel goes black.
  EXPECT_EQ(frame.PixelAt(54, 80), kGreen);

  image->preserveAspect = true;  // 40 x 20 inside 40 x 40: 10 pixels free above and below
  frame = Draw();
  EXPECT_EQ(frame.PixelAt(54, 96), kGreen);
  EXPECT_EQ(frame.PixelAt(54, 80), kBlack);

  image->SetNativeSize();
  EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 40 * 100 / image->sprite->pixelsPerUnit());
}

TEST_F(UiDrawTest, AFillAmountShowsPartOfTheImage) {
  Image* bar = Solid("bar", canvas, {400, 100}, {0, 0}, {1, 1, 1, 1});  // pixels 34..74
  // A quarter of the 40-pixel bar is 10 pixels: 34..44 from the left, or 64..74 once fillOrigin is
  // 1.
  bar->fillAmount = 0.25f;
  FrameImage frame = Draw();
  EXPECT_EQ(frame.PixelAt(38, 96), kWhite);
  EXPECT_EQ(frame.PixelAt(50, 96), kBlack);
  bar->fillOrigin = 1;
  frame = Draw();
  EXPECT_EQ(frame.PixelAt(70, 96), kWhite);
  EXPECT_EQ(frame.PixelAt(38, 96), kBlack);
}

TEST_F(UiDrawTest, AnOpaqueScreenFadeCoversTheScreenUntilItFadesOut) {
  Solid("red", canvas, {400, 400}, {0, 0}, {1, 0, 0, 1});
  GameObject* o = engine.scene().CreateObject("fade", canvas);
  o->AddComponent<RectTransform>();
  auto* fade = o->AddComponent<ScreenFade>();
  fade->color = Color{1, 1, 1, 1};
  EXPECT_EQ(Draw().PixelAt(54, 96), kWhite);
  // Well outside the red panel: the fade's RectTransform is given no size here, yet it has to
  // reach the corners.
  EXPECT_EQ(Draw().PixelAt(5, 5), kWhite);
  fade->FadeTo(0, 0.1f);
  // The steps together must outlast the 0.1 second fade, or some white would still tint the red.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(Draw().PixelAt(54, 96), kRed);
}

TEST_F(UiDrawTest, CanvasesShownHiddenOrReorderedBetweenFramesAreDrawnSo) {
  Solid("red", canvas, {400, 400}, {0, 0}, {1, 0, 0, 1});
  GameObject* top = MakeCanvas("Top", 1);
  Solid("blue", top, {400, 400}, {0, 0}, {0, 0, 1, 1});
  Canvas* topCanvas = top->GetComponent<Canvas>();
  auto centre = [&] { return Draw().PixelAt(54, 96); };
  EXPECT_EQ(centre(), kBlue);
  topCanvas->sortingOrder = -1;
  EXPECT_EQ(centre(), kRed);
  // Back on top before the canvas is disabled, so that red can come only from the disabling and
  // not from the order.
  topCanvas->sortingOrder = 1;
  topCanvas->SetEnabled(false);
  EXPECT_EQ(centre(), kRed);
  topCanvas->SetEnabled(true);
  EXPECT_EQ(centre(), kBlue);
  top->SetActive(false);
  EXPECT_EQ(centre(), kRed);
}

// Game code that resizes a hidden panel and shows it in its Update, after
// the frame's layout pass and before its drawing.
class ShowsResized : public ComponentOf<ShowsResized> {
 public:
  RectTransform* panel = nullptr;
  void Update() override {
    // The null check covers the time before the test has assigned the panel. The activeSelf check
    // makes the resize happen once, since the panel is active afterwards.
    if (!panel || panel->gameObject().activeSelf()) return;
    panel->sizeDelta = {800, 400};
    panel->gameObject().SetActive(true);
  }
};

TEST_F(UiDrawTest, APanelResizedAndShownDuringAFrameIsDrawnInPlace) {
  Image* panel = Solid("panel", canvas, {400, 400}, {0, 0}, {1, 0, 0, 1});
  // A strip along the panel's right edge, anchored there.
  RectTransform* edge =
      Rect("edge", &panel->gameObject(), {100, 400}, {}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f});
  edge->gameObject().AddComponent<Image>()->color = Color{0, 0, 1, 1};
  panel->gameObject().SetActive(false);
  Draw();
  engine.scene().CreateObject("shows")->AddComponent<ShowsResized>()->panel =
      panel->rectTransform();
  FrameImage frame = Draw();
  // The panel spans pixels 14..94 now, the strip its last ten.
  EXPECT_EQ(frame.PixelAt(88, 96), kBlue);
  // At the old 400-unit width the panel would end at 74, leaving 78 and 88 black. With the strip
  // still placed for that width, 88 would be red instead of blue.
  EXPECT_EQ(frame.PixelAt(78, 96), kRed);
  EXPECT_EQ(frame.PixelAt(16, 96), kRed);
}

}  // namespace
