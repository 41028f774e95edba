/*
 * Steps the engine by chosen amounts of time and checks how far screen fades and keyed UI
 * animations have come. The fade tests start from an opaque ScreenFade and read its alpha; the
 * animation tests load clips from JSON, call Play() and compare the panel's scale, alpha, position
 * and rotation with values interpolated by hand. Play() applies the first key's pose immediately,
 * and later steps move it on. Both run against a paused game too, by setting the time scale to 0,
 * and put it back to 1 at the end.
 */
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/time.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

class UiScreenFadeTest : public UiTest {
 protected:
  UiScreenFadeTest() {
    GameObject* o = engine.scene().CreateObject("fade", canvas);
    o->AddComponent<RectTransform>();
    fade = o->AddComponent<ScreenFade>();
  }
  ScreenFade* fade = nullptr;
};

TEST_F(UiScreenFadeTest, FadesOverRealTimeWhileTheGameIsPaused) {
  SetTimeScale(0);
  fade->FadeTo(0, 0.5f);
  Step(0.25);
  EXPECT_NEAR(fade->alpha(), 0.5f, 1e-4f);
  Step(0.25);
  EXPECT_FLOAT_EQ(fade->alpha(), 0);
  EXPECT_FALSE(fade->isFading());

  // Starts from the 0 reached above, so 0.15 of 0.45 seconds gives one third. The zero-length fade
  // that follows replaces this unfinished one and takes effect without a step.
  fade->FadeTo(1, 0.45f);
  Step(0.15);
  EXPECT_NEAR(fade->alpha(), 1.0f / 3, 1e-4f);
  fade->FadeTo(0.2f, 0);  // at once
  EXPECT_FLOAT_EQ(fade->alpha(), 0.2f);
  SetTimeScale(1);
}

TEST_F(UiScreenFadeTest, CoversTheWholeScreenAndLetsThePointerThrough) {
  auto* below = Panel("below", canvas, {200, 200})->gameObject().AddComponent<Button>();
  // The button was created after the fade and would lie above it. Moved to the front of the
  // sibling list it lies below, so the tap has to pass through the fade to reach it.
  below->gameObject().SetAsFirstSibling();
  int clicks = 0;
  below->onClick.AddListener([&] { ++clicks; });
  ScreenRect r = fade->rectTransform()->ScreenBounds();
  EXPECT_FLOAT_EQ(r.w, 1080);
  EXPECT_FLOAT_EQ(r.h, 1920);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui->WidgetAt({540, 960}), &below->gameObject());
}

// The middle key of "show" names neither alpha nor position: alpha must run straight from the key
// at 0 to the one at 0.3, and position has a single key. A single number for scale sets x and y
// and leaves z at 1.
const char* kClips = R"({
  "show": {"duration": 0.3, "keys": [
      {"t": 0, "scale": [0.8, 0.8, 1], "alpha": 0},
      {"t": 0.2, "scale": 1.1},
      {"t": 0.3, "scale": 1, "alpha": 1, "position": [0, 40, 0]}]},
  "spin": {"loop": true, "keys": [{"t": 0, "rotation": 0}, {"t": 1, "rotation": 360}]}
})";

class UiAnimationTest : public UiTest {
 protected:
  UiAnimationTest() {
    panel = &Panel("popup", canvas, {300, 300})->gameObject();
    animation = panel->AddComponent<UiAnimation>();
    animation->clips = nlohmann::json::parse(kClips);
  }
  // The panel must have a CanvasGroup by now. The constructor adds none, and the tests call this
  // only after playing "show", which has alpha keys.
  float Alpha() { return panel->GetComponent<CanvasGroup>()->alpha; }
  GameObject* panel = nullptr;
  UiAnimation* animation = nullptr;
};

TEST_F(UiAnimationTest, KeysAreInterpolatedAndTheEndIsReported) {
  int ends = 0;
  std::vector<std::string> finished;
  animation->onFinished.AddListener([&](const std::string& n) { finished.push_back(n); });
  ASSERT_TRUE(animation->Play("show", [&] { ++ends; }));
  // The first frame at once; a value that only a later key has holds that value.
  EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(panel->localPosition().y, 40);

  Step(0.1);
  // At 0.1 the scale is halfway between the keys at 0 and 0.2: (0.8 + 1.1) / 2 = 0.95. Alpha is a
  // third of the way from 0 to 0.3.
  EXPECT_NEAR(panel->localScale().x, 0.95f, 1e-4f);
  EXPECT_FLOAT_EQ(panel->localScale().z, 1);
  EXPECT_NEAR(Alpha(), 1.0f / 3, 1e-4f);
  Step(0.1);
  EXPECT_NEAR(panel->localScale().y, 1.1f, 1e-4f);
  EXPECT_TRUE(animation->IsPlaying("show"));
  // Brings the total to 0.35, past the 0.3 duration: the pose must stop at the last key rather
  // than overshoot, and the end is reported once.
  Step(0.15);
  EXPECT_FLOAT_EQ(panel->localScale().x, 1);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(finished, std::vector<std::string>{"show"});
  Step(0.1);
  EXPECT_EQ(ends, 1);
}

TEST_F(UiAnimationTest, GameTimeStopsWhenPausedAndRealTimeDoesNot) {
  SetTimeScale(0);
  animation->Play("show");
  Step(0.1);
  EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);
  animation->useRealTime = true;
  // Only time after the switch counts: 0.1 gives 0.95, whereas adding the paused 0.1 as well would
  // give 1.1.
  Step(0.1);
  EXPECT_NEAR(panel->localScale().x, 0.95f, 1e-4f);
  SetTimeScale(1);
}

TEST_F(UiAnimationTest, ALoopingClipWrapsAndNeverEnds) {
  bool ended = false;
  animation->Play("spin", [&] { ended = true; });
  for (int i = 0; i < 5; ++i) Step(0.25);
  // Five steps make 1.25 seconds, which wraps to 0.25 of the one-second turn, so 90 degrees.
  // Stop() leaves the panel at that angle.
  EXPECT_NEAR(panel->localRotation(), 90, 1e-3f);
  EXPECT_TRUE(animation->IsPlaying("spin"));
  EXPECT_FALSE(ended);
  animation->Stop();
  Step(0.25);
  EXPECT_NEAR(panel->localRotation(), 90, 1e-3f);
}

TEST_F(UiAnimationTest, HidingTheObjectStopsItsAnimationWithoutTheEndCall) {
  bool ended = false;
  animation->Play("show", [&] { ended = true; });
  panel->SetActive(false);
  panel->SetActive(true);
  // Longer than the whole clip, so an animation that had survived the hiding would have reached
  // its end call.
  Step(0.5);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_FALSE(ended);
}

TEST_F(UiAnimationTest, UnknownOrMalformedClipsAreRefusedWithAnErrorLine) {
  struct Bad {
    const char* clips;
    const char* why;
  };
  const Bad cases[] = {
      {R"({"show": {"keys": [{"t": 0, "scale": 1}]}})", "no such clip"},  // asks for "hide"
      {R"({"hide": {"keys": []}})", "\"keys\" must be a list"},
      {R"({"hide": {"keys": [{"scale": 1}]}})", "needs a \"t\""},
      {R"({"hide": {"keys": [{"t": 0, "colour": 1}]}})", "unknown key field \"colour\""},
      {R"({"hide": {"keys": [{"t": 1, "alpha": 1}, {"t": 0, "alpha": 0}]}})", "backwards"},
      {R"({"hide": {"keys": [{"t": 0, "position": [1]}]}})", "\"position\" must be"},
      {R"({"hide": {"speed": 2, "keys": [{"t": 0}]}})", "unknown key \"speed\""},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.clips);
    // A fresh capture for each case, so that an error line from an earlier case cannot satisfy
    // this one.
    LogCapture log;
    animation->clips = nlohmann::json::parse(c.clips);
    EXPECT_FALSE(animation->Play("hide"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.why));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "popup"));
  }
}

TEST_F(UiAnimationTest, ClipsComeFromTheSceneFileAndCanPlayWhenShown) {
  nlohmann::json prefab = {{"name", "banner"},
                           {"active", false},
                           {"components",
                            {{{"type", "RectTransform"}},
                             {{"type", "UiAnimation"},
                              {"clips", nlohmann::json::parse(kClips)},
                              {"playOnEnable", "show"}}}}};
  GameObject* banner = engine.scene().Add(BuildPrefabFromJson(prefab, "banner.json"), canvas);
  ASSERT_NE(banner, nullptr);
  // The prefab is built inactive, so this is the moment playOnEnable starts the clip; the first
  // pose is there without a step.
  banner->SetActive(true);
  EXPECT_TRUE(banner->GetComponent<UiAnimation>()->IsPlaying("show"));
  EXPECT_FLOAT_EQ(banner->localScale().x, 0.8f);
}

}  // namespace
