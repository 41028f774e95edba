// The pause pop-up over a game in progress, pressed as the player would.
#include "menus/view_pause.h"

#include <gtest/gtest.h>

#include "menus/view_settlement.h"
#include "platform/time.h"
#include "ui/view_messagebox.h"
#include "unit/menus/menu_test_env.h"

namespace {

class PausePopup : public menu_test::MenuTest {
 protected:
  // As the in-game screen's pause button does.
  ViewPause* Pause() {
    turn->mPauseGame(true);
    return Open<ViewPause>(ViewType::v_Pause);
  }
  bool Shown(const char* path) {
    return Screen(ViewType::v_Pause)->gameObject().Find(path)->activeSelf();
  }
  // Reads the preference and not the record, so a state changed only in memory is noticed.
  GameState StoredState() { return static_cast<GameState>(prefs().GetInt("mGameState", -1)); }
};

TEST_F(PausePopup, HoldsEveryChildItLooksUp) {
  ASSERT_NE(Pause(), nullptr);
  // Errors() covers all that was logged so far, so an error line from the set-up fails this test
  // too.
  EXPECT_EQ(Errors(), "");
  EXPECT_TRUE(Visible(ViewType::v_Pause));
}

TEST_F(PausePopup, FreezesTheGameAndContinueResumesItAtTheSpeedItHad) {
  // A speed other than 1, so that a continue which merely set normal speed would fail: the scale
  // has to go 2, 0, 2.
  pf::SetTimeScale(2);  // the speed button during a volley
  Pause();
  EXPECT_EQ(pf::TimeScale(), 0.0f);
  EXPECT_EQ(StoredState(), GameState::GamePause);
  ASSERT_TRUE(Tap("continue"));
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  EXPECT_EQ(pf::TimeScale(), 2.0f);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(StoredState(), GameState::InGame);
}

TEST_F(PausePopup, SoundSwitchStoresTheSettingAndTheSamePressFollowsIt) {
  Pause();
  ASSERT_TRUE(Shown("bottom/sound/on"));
  SilenceClick();
  // The setting has to change before the click is decided: the press that turns sound off stays
  // silent, and the later one that turns it on is heard.
  ASSERT_TRUE(Tap("sound"));
  EXPECT_FALSE(record->Sound());
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  EXPECT_TRUE(Shown("bottom/sound/off"));
  EXPECT_FALSE(Shown("bottom/sound/on"));
  EXPECT_FALSE(Playing(sound->button)) << "the press that turned sound off clicked";
  EXPECT_TRUE(Playing(sound->BGM)) << "the effects switch touched the music";
  ASSERT_TRUE(Tap("sound"));
  EXPECT_EQ(prefs().GetInt("sound", -1), 1);
  EXPECT_TRUE(Shown("bottom/sound/on"));
  EXPECT_FALSE(Shown("bottom/sound/off"));
  EXPECT_TRUE(Playing(sound->button));
}

TEST_F(PausePopup, MusicSwitchStopsTheMusicAndStartsItAgainFromTheBeginning) {
  Pause();
  ASSERT_TRUE(Playing(sound->BGM));
  ASSERT_TRUE(Tap("music"));
  EXPECT_FALSE(Playing(sound->BGM));
  EXPECT_EQ(prefs().GetInt("music", -1), 0);
  EXPECT_TRUE(Shown("bottom/music/off"));
  EXPECT_FALSE(Shown("bottom/music/on"));
  ASSERT_TRUE(Tap("music"));
  EXPECT_TRUE(Playing(sound->BGM));
  // A track resumed midway would be playing too, so the play position is checked as well.
  EXPECT_LT(sound->SourceOf(sound->BGM)->time(), 0.1f);
  EXPECT_EQ(prefs().GetInt("music", -1), 1);
  EXPECT_TRUE(Shown("bottom/music/on"));
  EXPECT_FALSE(Shown("bottom/music/off"));
}

TEST_F(PausePopup, RestartAsksFirstAndNoKeepsTheGamePaused) {
  // Any level but 1 would do: a restart that did not wait for the answer would then show.
  StaticData::Level = 23;
  Pause();
  ASSERT_TRUE(Tap("restart"));
  EXPECT_TRUE(Visible(ViewType::v_Messagebox));
  EXPECT_TRUE(Visible(ViewType::v_Pause)) << "the question stands over the pause pop-up";
  EXPECT_EQ(Screen<ViewMessagebox>(ViewType::v_Messagebox)->txtContent->text,
            "Start a new game? This game will be lost.");
  ASSERT_TRUE(Tap("no"));
  EXPECT_FALSE(Visible(ViewType::v_Messagebox));
  EXPECT_TRUE(Visible(ViewType::v_Pause));
  EXPECT_EQ(StaticData::Level, 23);
  EXPECT_EQ(record->MGameState(), GameState::GamePause);
}

TEST_F(PausePopup, RestartAnsweredYesStartsANewGameAtLevelOneAndRunsAgain) {
  // Level 23 and 40 balls both differ from the 1 and 1 of a new game, so neither check below can
  // pass on an untouched value. The level is also read from the preferences, which catches a
  // restart that resets only the running game.
  StaticData::Level = 23;
  StaticData::PlayerBalls = 40;
  Pause();
  ASSERT_TRUE(Tap("restart"));
  ASSERT_TRUE(Tap("yes"));
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  EXPECT_FALSE(Visible(ViewType::v_Messagebox));
  EXPECT_EQ(StaticData::Level, 1);
  EXPECT_EQ(StaticData::PlayerBalls, 1);
  EXPECT_EQ(prefs().GetInt("Level", -1), 1);
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(pf::TimeScale(), 1.0f);
  EXPECT_TRUE(StaticData::CanShot);
}

TEST_F(PausePopup, HomeShowsTheStartScreenHalfASecondLaterAndStopsTheMusic) {
  Pause();
  ASSERT_TRUE(Tap("home"));
  EXPECT_EQ(pf::TimeScale(), 1.0f) << "the transition to the start screen would never end";
  EXPECT_EQ(record->MGameState(), GameState::Start);
  EXPECT_FALSE(Playing(sound->BGM));
  EXPECT_FALSE(Visible(ViewType::v_Start));
  EXPECT_TRUE(Visible(ViewType::v_Pause));
  // Half a second is 30 frames at 60 a second: after 28 the start screen must still be hidden, and
  // after 4 more it must show.
  Frames(28);
  EXPECT_FALSE(Visible(ViewType::v_Start));
  Frames(4);
  EXPECT_TRUE(Visible(ViewType::v_Start));
  EXPECT_FALSE(Visible(ViewType::v_Pause));
}

TEST_F(PausePopup, HomeKeepsTheGameSoThatStartResumesTheSameBoardLevelAndBalls) {
  for (int step = 0; step < 4; ++step) board->StepBoard();  // rows to resume
  const int level = StaticData::Level;
  StaticData::PlayerBalls = 7;
  ControllerData::SaveData();
  // Taken before the pause, so the comparisons below cover the pause, the way home, the wait and
  // the new start.
  const std::string savedBoard = prefs().GetString("mapData");
  ASSERT_FALSE(savedBoard.empty());
  Pause();
  ASSERT_TRUE(Tap("home"));
  // Well past the half-second change, so the start screen is up before the game is started from
  // it.
  Frames(90);
  EXPECT_EQ(prefs().GetString("mapData"), savedBoard);
  EXPECT_EQ(prefs().GetInt("Level", -1), level);

  Single<ControllerGame>::Instance()->StartGame();  // the start screen's start button
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(StaticData::Level, level);
  EXPECT_EQ(StaticData::PlayerBalls, 7);
  EXPECT_EQ(turn->Balls(), 7);
  // Saving again turns the board now in play back into text. Equal text then shows that the board
  // itself was restored, not just that the old preference was left alone.
  ControllerData::SaveData();
  EXPECT_EQ(prefs().GetString("mapData"), savedBoard);
  EXPECT_TRUE(Playing(sound->BGM));
}

TEST_F(PausePopup, ShopOpensAboveThePausePopupWhichStaysWhenTheShopCloses) {
  Pause();
  ASSERT_TRUE(Tap("shop"));
  ASSERT_TRUE(Visible(ViewType::v_Shop));
  // Siblings are ordered from back to front, so the greater index is the screen on top.
  EXPECT_GT(Screen(ViewType::v_Shop)->gameObject().siblingIndex(),
            Screen(ViewType::v_Pause)->gameObject().siblingIndex());
  views->ShowPop(ViewType::v_Shop, false);
  Frame();
  EXPECT_TRUE(Visible(ViewType::v_Pause));
  // Closing the shop must not count as continuing: time stays frozen until the pause pop-up itself
  // is left.
  EXPECT_EQ(pf::TimeScale(), 0.0f);
}

TEST_F(PausePopup, ShowsTheBestLevelBesideTheLevelOfThisGame) {
  StaticData::TopLevel = 37;
  StaticData::Level = 12;
  Pause();
  auto* best = Screen(ViewType::v_Pause)->gameObject().Find("center/best");
  auto* row = best->GetComponent<ViewSettlement>();
  ASSERT_NE(row, nullptr);
  // In this row TextKill holds the best level and TextKillCombo the level of the current game.
  EXPECT_EQ(row->TextKill->text, "37");
  EXPECT_EQ(row->TextKillCombo->text, "12");
  EXPECT_EQ(row->TextName->text, "You");
  EXPECT_TRUE(row->sort1->activeSelf());
  // Shown again later: the numbers follow the game.
  ASSERT_TRUE(Tap("continue"));
  // The level moves from 12 to 13 while the pop-up is hidden. The row pointer is still the one
  // from the first opening, so the same row has to be filled again on each showing.
  StaticData::Level = 13;
  Pause();
  EXPECT_EQ(row->TextKillCombo->text, "13");
}

}  // namespace
