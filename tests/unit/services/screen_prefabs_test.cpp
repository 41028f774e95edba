// The screens of the services and the small dialogs, as authored: every
// child their code looks up is there, and every control is big enough to
// hit with a thumb.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui.h"
#include "ui/event_listener.h"
#include "unit/services/screen_test_env.h"

namespace {

constexpr float kSmallestTouchTarget = 120;  // layout units

class ScreenPrefab : public services_test::ScreenTest,
                     public ::testing::WithParamInterface<ViewType> {};

TEST_P(ScreenPrefab, HasEveryChildItsScreenLooksUpAndComesUpCleanly) {
  // Clearing the log first keeps errors from the set-up out of the check, so that only those
  // raised while this screen comes up count.
  log.Clear();
  views->ShowPop(GetParam(), true);
  Frame();
  ASSERT_TRUE(Visible(GetParam()));
  for (const pf::LogLine& line : log.lines())
    EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
}

TEST_P(ScreenPrefab, OffersOnlyControlsOfAtLeastATouchTargetsSize) {
  views->ShowPop(GetParam(), true);
  Frame();
  pf::GameObject& root = views->Registered(GetParam())->gameObject();
  int controls = 0;
  // Sizes are read after a frame has run with the screen shown. An object carrying both a Button
  // and an EventListener is measured twice, so the count does not tell how many different controls
  // there are.
  auto check = [&](const pf::GameObject& control) {
    const pf::Vec2 size = control.GetComponent<pf::RectTransform>()->rect().size();
    EXPECT_GE(size.x, kSmallestTouchTarget) << control.name();
    EXPECT_GE(size.y, kSmallestTouchTarget) << control.name();
    ++controls;
  };
  for (const pf::Button* button : root.GetComponentsInChildren<pf::Button>(true))
    check(button->gameObject());
  for (const EventListener* listener : root.GetComponentsInChildren<EventListener>(true))
    check(listener->gameObject());
  // A screen on which no control was found would otherwise pass without a single size being
  // checked.
  EXPECT_GT(controls, 0);
}

// Each of the six views runs through both tests above. The last argument names the runs after
// their view, and GoogleTest needs those names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Services, ScreenPrefab,
                         ::testing::Values(ViewType::v_Relife, ViewType::v_GameOver,
                                           ViewType::v_Messagebox, ViewType::v_Help,
                                           ViewType::v_Honor, ViewType::v_ADTest),
                         [](const auto& info) { return std::string(ViewTypeName(info.param)); });

using SmallDialog = services_test::ScreenTest;

TEST_F(SmallDialog, TheAdTestPopUpClosesOnItsButton) {
  views->ShowPop(ViewType::v_ADTest, true);
  Frame();
  ASSERT_TRUE(Tap("close"));
  EXPECT_FALSE(Visible(ViewType::v_ADTest));
}

TEST_F(SmallDialog, TheHonourPopUpClosesOnItsOwnButton) {
  views->ShowPop(ViewType::v_Honor, true);
  Frames(2);
  ASSERT_TRUE(Tap("close"));
  EXPECT_FALSE(Visible(ViewType::v_Honor));
}

TEST_F(SmallDialog, TheHelpPopUpClosesOnItsButtonButNotOnTheAimingSwitch) {
  // Starting from a known value makes both taps checkable: the first turns the setting off and
  // stores 0, the second turns it on again, and the pop-up stays open through both.
  record->SetControlTypeDown(true);
  views->ShowPop(ViewType::v_Help, true);
  Frames(2);
  ASSERT_TRUE(Tap("control"));
  EXPECT_TRUE(Visible(ViewType::v_Help));
  EXPECT_FALSE(record->ControlTypeDown());
  EXPECT_EQ(prefs().GetInt("controlTypeDown"), 0);
  ASSERT_TRUE(Tap("control"));
  EXPECT_TRUE(record->ControlTypeDown());
  ASSERT_TRUE(Tap("close"));
  EXPECT_FALSE(Visible(ViewType::v_Help));
}

TEST_F(SmallDialog, UnderTheDeveloperSwitchAVideoAdShowsTheAdTestPopUp) {
  record->Debug = true;
  // The developer switch does not make video ads ready, only rewarded ones, so the plug-in still
  // has to answer "1" here.
  plugin.stringAnswer = "1";
  sdk->AdVideoAd();
  Frame();
  EXPECT_TRUE(Visible(ViewType::v_ADTest));
  EXPECT_TRUE(log.Contains("ControllerSDKCallBack:adsVideoAd|1"));
  // The pop-up is closed first, so that seeing it again can only come from the interstitial
  // request.
  ASSERT_TRUE(Tap("close"));
  sdk->AdInterstitialAd();
  Frame();
  EXPECT_TRUE(Visible(ViewType::v_ADTest));
}

}  // namespace
