#include "platform/render.h"
#include "platform/text.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

// A 540 x 960 headless frame: two layout units per pixel, canvas centre at
// pixel (270, 480). The text box is 800 x 100 units: pixels x 70..470,
// y 455..505.
class UiTextTest : public UiTest {
 protected:
  UiTextTest() {
    render = engine.AddSystem(RenderSystem::CreateHeadless(540, 960));
    input->SetScreenSize({540, 960});
    label = Rect("label", canvas, {800, 100})->gameObject().AddComponent<Text>();
    label->fontSize = 60;
  }
  void SetUp() override { ASSERT_TRUE(FontAvailable()); }

  // Pixels that are not background in x0..x1, y0..y1 of the last frame.
  int Inked(int x0, int x1, int y0, int y1) {
    FrameImage frame = render->CaptureFrame();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (frame.PixelAt(x, y).r > 64) ++n;
    return n;
  }

  RenderSystem* render = nullptr;
  Text* label = nullptr;
};

TEST_F(UiTextTest, TheAlignmentPutsTheTextOnItsSideOfTheBox) {
  label->text = "MMMM";
  label->alignment = TextAnchor::UpperLeft;
  Step();
  EXPECT_GT(Inked(70, 170, 455, 505), 0);
  EXPECT_EQ(Inked(370, 470, 455, 505), 0);

  label->alignment = TextAnchor::MiddleRight;
  Step();
  EXPECT_EQ(Inked(70, 170, 455, 505), 0);
  EXPECT_GT(Inked(370, 470, 455, 505), 0);
}

TEST_F(UiTextTest, TruncatedLinesStayInsideTheBoxAndOverflowingOnesShowBelowIt) {
  label->text = "M\nM\nM\nM";
  Step();
  EXPECT_GT(Inked(70, 470, 455, 505), 0);
  EXPECT_EQ(Inked(0, 540, 0, 455), 0);

  label->overflow = TextOverflow::Overflow;
  Step();
  EXPECT_GT(Inked(0, 540, 0, 455), 0);
}

TEST_F(UiTextTest, AContentSizeFitterSizesTheBoxToItsText) {
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  label->wrap = false;
  label->text = "MM";
  Step();
  float two = label->rectTransform()->rect().width;
  label->text = "MMMM";
  Step();
  float four = label->rectTransform()->rect().width;
  EXPECT_GT(two, 0);
  EXPECT_NEAR(four, 2 * two, two * 0.1f);
  TextStyle style;
  style.fontSize = 60;
  EXPECT_FLOAT_EQ(four, MeasureText("MMMM", style).x);
}

TEST_F(UiTextTest, AFocusedFieldShowsACaretAfterItsText) {
  GameObject* o = &Panel("field", canvas, {800, 100}, {0, 400})->gameObject();  // y 655..705
  o->GetComponent<Image>()->color = Color{0, 0, 0, 1};
  auto* field = o->AddComponent<InputField>();
  field->textComponent = Rect("text", o, {800, 100})->gameObject().AddComponent<Text>();
  field->textComponent->fontSize = 60;
  field->ActivateInputField();
  // The caret blinks: look over a second of frames for it at the empty text's start.
  int seen = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    seen += Inked(70, 80, 655, 705) > 0;
  }
  EXPECT_GT(seen, 10);
  EXPECT_LT(seen, 50);
}

}  // namespace
