// Drawn UI rectangles end on whole pixels: a panel stretched over the canvas
// whose edges are a fraction of a pixel off the screen's edges still covers
// the screen edge to edge, and two panels sharing a fractional edge meet on
// one pixel boundary.
#include <string>

#include "platform/render.h"
#include "unit/platform/render_test_pictures.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using namespace render_test;
using ui_test::UiTest;

namespace {

enum class Look { Colour, Rounded, Picture };

struct EdgeCase {
  const char* name;
  Vec2 window;
  Vec2 offsetMin, offsetMax;  // of the stretched panel, layout units
  Look look;
};

class StretchedPanelTest : public UiTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  StretchedPanelTest() {
    const EdgeCase& c = GetParam();
    render = engine.AddSystem(
        RenderSystem::CreateHeadless(static_cast<int>(c.window.x), static_cast<int>(c.window.y)));
    input->SetScreenSize(c.window);
    assets.WritePng("white.png", 4, 4, [](int, int) { return kWhite; });
  }

  // Pixels of the last frame that are not white, on the frame's four edges
  // and its two middle lines: where a short edge or a seam would show.
  std::string Uncovered() const {
    FrameImage frame = render->CaptureFrame();
    std::string where;
    auto look = [&](int x, int y) {
      if (!(frame.PixelAt(x, y) == kWhite))
        where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    const int w = frame.width, h = frame.height;
    for (int x = 0; x < w; ++x)
      for (int y : {0, h / 2, h - 1}) look(x, y);
    for (int y = 0; y < h; ++y)
      for (int x : {0, w / 2, w - 1}) look(x, y);
    return where;
  }

  RenderSystem* render = nullptr;
  TempAssetRoot assets;
};

TEST_P(StretchedPanelTest, CoversTheScreenEdgeToEdge) {
  const EdgeCase& c = GetParam();
  RectTransform* panel = Rect("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  panel->SetOffsetMin(c.offsetMin);
  panel->SetOffsetMax(c.offsetMax);
  auto* image = panel->gameObject().AddComponent<Image>();
  if (c.look == Look::Picture) image->sprite = Sprite::LoadResource("white");
  // Corners this small round away; what matters here is where the edges land.
  if (c.look == Look::Rounded) image->cornerRadius = 0.2f;
  Step();
  EXPECT_EQ(Uncovered(), "");
}

// Offsets under half a pixel: every edge still rounds onto the screen's edge.
INSTANTIATE_TEST_SUITE_P(
    Offsets, StretchedPanelTest,
    ::testing::Values(
        EdgeCase{"InsetColour", {1080, 1920}, {0.4f, 0.4f}, {-0.4f, -0.4f}, Look::Colour},
        EdgeCase{"InsetPicture", {1080, 1920}, {0.4f, 0.4f}, {-0.4f, -0.4f}, Look::Picture},
        EdgeCase{"InsetRounded", {1080, 1920}, {0.4f, 0.4f}, {-0.4f, -0.4f}, Look::Rounded},
        EdgeCase{"UnevenColour", {1080, 1920}, {0.25f, 0.1f}, {-0.45f, -0.3f}, Look::Colour},
        EdgeCase{"UnevenPicture", {1080, 1920}, {0.25f, 0.1f}, {-0.45f, -0.3f}, Look::Picture},
        EdgeCase{"ShiftedColour", {1080, 1920}, {-0.3f, 0.3f}, {-0.3f, 0.3f}, Look::Colour},
        EdgeCase{"OutsetColour", {1080, 1920}, {-0.45f, -0.45f}, {0.45f, 0.45f}, Look::Colour},
        // 1.0417 pixels per unit: 2436 - 0.2 x 1.0417 is not a whole pixel either.
        EdgeCase{"NotchedInsetColour", {1125, 2436}, {0.2f, 0.2f}, {-0.2f, -0.2f}, Look::Colour},
        EdgeCase{"NotchedInsetPicture", {1125, 2436}, {0.2f, 0.2f}, {-0.2f, -0.2f}, Look::Picture},
        // Half a layout unit is a quarter pixel at 540 x 960.
        EdgeCase{"HalfSizeInsetColour", {540, 960}, {0.5f, 0.5f}, {-0.5f, -0.5f}, Look::Colour}),
    [](const auto& info) { return std::string(info.param.name); });

class PixelEdgesTest : public UiTest {
 protected:
  void Open(Vec2 window) {
    render = engine.AddSystem(
        RenderSystem::CreateHeadless(static_cast<int>(window.x), static_cast<int>(window.y)));
    input->SetScreenSize(window);
  }
  Image* Stretched(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Color color) {
    Image* image = Rect(name, canvas, {0, 0}, {0, 0}, anchorMin, anchorMax)
                       ->gameObject()
                       .AddComponent<Image>();
    image->color = color;
    return image;
  }
  RenderSystem* render = nullptr;
};

TEST_F(PixelEdgesTest, APanelReachingTheBottomOfATallScreenCoversItsLastRow) {
  // Stretched with its top 220 units down: on 1125 x 2436 its height is no
  // whole number of pixels, though its bottom lies on the screen's bottom.
  Open({1125, 2436});
  RectTransform* panel = Rect("panel", canvas, {0, -220}, {0, -110}, {0, 0}, {1, 1});
  panel->gameObject().AddComponent<Image>()->color = Color{1, 1, 1, 1};
  Step();
  FrameImage frame = render->CaptureFrame();
  for (int x : {0, 562, 1124}) {
    EXPECT_EQ(frame.PixelAt(x, 0), kWhite) << x;
    EXPECT_EQ(frame.PixelAt(x, 1), kWhite) << x;
  }
}

TEST_F(PixelEdgesTest, TwoPanelsSharingAFractionalEdgeMeetWithoutAGap) {
  // A split at 0.4037 of the width: 435.996 pixels, so both panels have
  // fractional widths and the right one a fractional start.
  Open({1080, 1920});
  Stretched("left", {0, 0}, {0.4037f, 1}, Color{1, 0, 0, 1});
  Stretched("right", {0.4037f, 0}, {1, 1}, Color{0, 0, 1, 1});
  Step();
  FrameImage frame = render->CaptureFrame();
  int red = 0, blue = 0;
  for (int x = 0; x < frame.width; ++x) {
    const Rgba8 p = frame.PixelAt(x, 960);
    red += p == kRed;
    blue += p == kBlue;
  }
  EXPECT_EQ(red, 436);
  EXPECT_EQ(blue, 1080 - 436);
}

}  // namespace
