// The state dump before start-up has built the board, and its achievement
// part with the shipped list and banner but a small table whose ids are not
// in ascending order.
#include "app/game_state_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "achievements/view_achievement.h"
#include "board/board_controller.h"
#include "core/text_asset.h"
#include "data/player_data_prefs.h"
#include "platform/input.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/local_controller.h"
#include "ui/system_language.h"
#include "unit/data/record_test_env.h"

namespace {

// Compares the board and achievements parts of GameStateDump with scenes the tests set up
// themselves. The achievement tests build the prefab with the list and banner, give its tracker a
// saved form and a small table, then unlock or open something and dump again. Each dump is taken
// afresh, so its place among the engine steps matters: unlocks and the banner are expected at
// once, before another frame has run, while the opened list is given a frame.
class BoardStateDump : public game_test::GameTest {};

// The cells are made by start-up, a few frames after the board wakes; a
// script may dump in any frame.
TEST_F(BoardStateDump, HasNoCellsBeforeStartUpHasMadeThem) {
  scene().CreateObject("LittleBlockLoads")->AddComponent<BoardController>();
  EXPECT_EQ(GameStateDump()["board"], nlohmann::json::array());
}

// The rows run 12, 9, 1, so a dump that merely followed the catalogue would list the ids
// descending and fail.
const std::string kTable =
    "achievements\n"
    "id,-,platform id,score,unlocked,coins,zh title,zh locked,zh unlocked,tw title,tw locked,"
    "tw unlocked,title,locked\n"
    "12,-,ach_login_7,7,Played 7,70,忠实玩家,7天,已7天,忠實玩家,7天,已7天,Loyal,Play 7\n"
    "9,-,ach_clear_1,1,Cleared 1,30,一扫而空,清1,已清1,一掃而空,清1,已清1,Sweep,Clear 1\n"
    "1,-,ach_level_20,20,Reached 20,50,小试身手,到20,已到20,小試身手,到20,已到20,Warm Up,Reach "
    "20\n";

class AchievementStateDump : public game_test::RecordTest {
 protected:
  AchievementStateDump() {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    pf::InstallUiSystem(engine());
    engine().system<pf::InputSystem>()->SetScreenSize({1080, 1920});
    SetLanguageOverride("english", nullptr);
    scene().CreateObject("LocalController")->AddComponent<LocalController>();
    record->LoadData();
  }
  ~AchievementStateDump() override {
    ClearLanguageOverride();
    pf::SetAssetRoot(previousRoot_);
  }

  // The list and banner of the game scene, tracking kTable from the saved form.
  AchievementController& LoadTracker(const std::string& savedForm = "") {
    // The saved form and the table must both be in place before LoadData, which applies the one to
    // the other.
    PlayerDataPrefs::SetString(AchievementController::kKey, savedForm);
    pf::GameObject* root = scene().Add(pf::BuildPrefab("Game/Achievements"));
    auto* tracker = root->GetComponent<AchievementController>();
    tracker->achievemetAsset = std::make_shared<TextAsset>(kTable);
    tracker->LoadData();
    Step();
    return *tracker;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Step(pf::kFixedDeltaTime);
  }
  // Every step has the same length, so seconds convert to a number of frames; a part of a frame is
  // dropped.
  static int Frames(float seconds) { return static_cast<int>(seconds / pf::kFixedDeltaTime); }

  static nlohmann::json Dumped() { return GameStateDump()["achievements"]; }

 private:
  // Initialised before the constructor's body changes the root, so the destructor can put the old
  // one back.
  std::filesystem::path previousRoot_ = pf::AssetRoot();
};

TEST_F(AchievementStateDump, IsNullWhenTheSceneHasNoTracker) { EXPECT_TRUE(Dumped().is_null()); }

TEST_F(AchievementStateDump, ListsTheUnlockedIdsAscendingWhateverTheTableAndSavedOrder) {
  struct Case {
    const char* savedForm;
    std::vector<int> unlocked;
  };
  const Case cases[] = {
      {"", {}},
      {";9#0#3/4/2018", {9}},
      {";12#0#3/4/2018;1#0#3/5/2018", {1, 12}},
      {";1#0#3/5/2018;9#0#3/4/2018;12#0#3/6/2018", {1, 9, 12}},
      {";9#1#", {}},  // stored as still locked
      {";;12#0#3/4/2018", {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedForm);
    AchievementController& tracker = LoadTracker(c.savedForm);
    // An empty vector turns into an empty JSON array, so with nothing unlocked the dump must hold
    // an empty list and not null.
    EXPECT_EQ(Dumped()["unlocked"], nlohmann::json(c.unlocked));
    // Each case removes its tracker and lets a frame pass, so that the next dump reads the next
    // case's tracker and not this one.
    scene().Destroy(&tracker.gameObject());
    Step();
  }
}

TEST_F(AchievementStateDump, AddsAnIdAtItsUnlockInAscendingPlace) {
  AchievementController& tracker = LoadTracker(";12#0#3/4/2018");
  // This unlocks 9 directly by its id. The level report further down goes through the threshold of
  // 20 to id 1, which has to appear in front of the others.
  tracker.ReportAchievement(9);
  EXPECT_EQ(Dumped()["unlocked"], nlohmann::json({9, 12}));
  tracker.ReportAchievementLevel(20);
  EXPECT_EQ(Dumped()["unlocked"], nlohmann::json({1, 9, 12}));
}

TEST_F(AchievementStateDump, ShowsTheListOnlyWhileItIsOpen) {
  AchievementController& tracker = LoadTracker();
  EXPECT_EQ(Dumped()["list"], false);
  tracker.ShowAchievement();
  Step();
  EXPECT_EQ(Dumped()["list"], true);
  EXPECT_EQ(Dumped()["banner"], false) << "the list is not the banner";
  // No step follows, because a closed list must be gone from the dump at once.
  tracker.achievementList->Close();
  EXPECT_EQ(Dumped()["list"], false);
}

TEST_F(AchievementStateDump, ShowsTheBannerFromTheUnlockUntilItHasSlidOut) {
  AchievementController& tracker = LoadTracker();
  EXPECT_EQ(Dumped()["banner"], false);
  tracker.ReportAchievementLevel(20);
  EXPECT_EQ(Dumped()["banner"], true) << "sliding in";
  EXPECT_EQ(Dumped()["list"], false) << "the banner is not the list";

  int shownFrames = 0;
  bool hidden = false;
  // Five seconds are longer than the banner stays, so the loop sees it leave and would also catch
  // it coming back: hidden stays true once the banner has gone.
  for (int frame = 0; frame < Frames(5); ++frame) {
    Step();
    const bool banner = Dumped()["banner"];
    EXPECT_FALSE(banner && hidden) << "shown again at frame " << frame;
    hidden = hidden || !banner;
    if (banner) ++shownFrames;
  }
  EXPECT_TRUE(hidden) << "gone after sliding out";
  // Two seconds on screen plus the slides in and out, each under half a second.
  EXPECT_GE(shownFrames, Frames(2));
  EXPECT_LT(shownFrames, Frames(3));
}

}  // namespace
