// The settings pop-up of the start screen, pressed as the player would.
#include "menus/view_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "unit/menus/menu_test_env.h"

namespace {

class SettingsPopup : public menu_test::MenuTest {
 protected:
  // On the start screen, outside a game, as the settings button opens it.
  void SetUp() override {
    MenuTest::SetUp();
    // The base set-up has just started a new game, so it is left again here and the music stopped.
    // Music heard in a test then comes from what that test did.
    turn->MainGameView();
    sound->StopBg();
  }
  ViewSet* Settings() { return Open<ViewSet>(ViewType::v_Set); }
  bool Shown(const char* path) {
    return Screen(ViewType::v_Set)->gameObject().Find(path)->activeSelf();
  }
};

TEST_F(SettingsPopup, HoldsEveryChildItLooksUp) {
  ASSERT_NE(Settings(), nullptr);
  EXPECT_EQ(Errors(), "");
}

TEST_F(SettingsPopup, SoundSwitchStoresTheSettingAndTheSamePressFollowsIt) {
  Settings();
  ASSERT_TRUE(Shown("Grid/sound/on"));
  SilenceClick();
  ASSERT_TRUE(Tap("sound"));
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  EXPECT_TRUE(Shown("Grid/sound/off"));
  EXPECT_FALSE(Shown("Grid/sound/on"));
  EXPECT_FALSE(Playing(sound->button));
  ASSERT_TRUE(Tap("sound"));
  EXPECT_EQ(prefs().GetInt("sound", -1), 1);
  EXPECT_TRUE(Shown("Grid/sound/on"));
  EXPECT_FALSE(Shown("Grid/sound/off"));
  EXPECT_TRUE(Playing(sound->button));
}

TEST_F(SettingsPopup, MusicSwitchOutsideAGameOnlySwitchesAndStopsWhatPlays) {
  // Starts switched off, so the first press turns music on: the setting is stored as 1, yet no
  // track may start without a game.
  record->SetMusic(false);
  Settings();
  ASSERT_TRUE(Shown("Grid/music/off"));
  ASSERT_TRUE(Tap("music"));
  EXPECT_EQ(prefs().GetInt("music", -1), 1);
  EXPECT_TRUE(Shown("Grid/music/on"));
  EXPECT_FALSE(Shown("Grid/music/off"));
  EXPECT_FALSE(Playing(sound->BGM)) << "music started outside a game";
  // Started by hand, because the switch does not start it here; the next press then has something
  // to stop.
  sound->PlayBg();
  ASSERT_TRUE(Tap("music"));
  EXPECT_EQ(prefs().GetInt("music", -1), 0);
  EXPECT_TRUE(Shown("Grid/music/off"));
  EXPECT_FALSE(Playing(sound->BGM));
}

TEST_F(SettingsPopup, PlayTimeFollowsThePlayerRecordWhileOpenAndOnlyThen) {
  // 3599 seconds is one short of an hour, so a single tick has to carry through seconds and
  // minutes: 00:59:59 becomes 01:00:00.
  record->SetGameTimeHistory(3599);
  ViewSet* settings = Settings();
  EXPECT_EQ(settings->txtTime->text, "00:59:59");
  Run(1.1);
  EXPECT_EQ(settings->txtTime->text, "01:00:00");
  ASSERT_TRUE(Tap("close"));
  EXPECT_FALSE(Visible(ViewType::v_Set));
  const std::string shownWhenClosed = settings->txtTime->text;
  // Long enough for two more ticks. The text must stand still, and the subscriber check below
  // shows that closing also let go of the play-time event.
  Run(2.1);
  EXPECT_EQ(settings->txtTime->text, shownWhenClosed);
  EXPECT_FALSE(ControllerMessage::Instance()->OnTimeHistory.HasSubscribers());
  Settings();
  // Compared with the record's present value, since the time may have moved on while the pop-up
  // was closed.
  EXPECT_EQ(settings->txtTime->text, ControllerData::SecondToStri(record->GameTimeHistory()));
}

TEST_F(SettingsPopup, EachButtonDoesItsOwnThingAndClicks) {
  struct Case {
    const char* button;
    ViewType opens;  // Default: nothing opens
    bool settingsStay;
  };
  const Case cases[] = {
      {"help", ViewType::v_Help, true},
      {"honor", ViewType::v_Honor, true},
      {"mainpage", ViewType::Default, true},
      {"close", ViewType::Default, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Settings();
    // Silenced after opening and before the press, so a click left over from the previous case
    // cannot pass for this one's.
    SilenceClick();
    EXPECT_TRUE(Tap(c.button));
    EXPECT_EQ(Visible(ViewType::v_Set), c.settingsStay);
    if (c.opens != ViewType::Default) {
      EXPECT_TRUE(Visible(c.opens));
      EXPECT_GT(Screen(c.opens)->gameObject().siblingIndex(),
                Screen(ViewType::v_Set)->gameObject().siblingIndex());
      // Both pop-ups are hidden before the next case, so each button is pressed on a freshly
      // opened settings screen.
      views->ShowPop(c.opens, false);
    }
    EXPECT_TRUE(Playing(sound->button));
    views->ShowPop(ViewType::v_Set, false);
  }
  const std::vector<std::string> events = plugin.Events();
  // Counted after the whole loop: the four presses together may send this event just once.
  EXPECT_EQ(std::count(events.begin(), events.end(), "主页facebook"), 1);
}

}  // namespace
