// The achievement list and the unlock banner as the game scene builds them
// (the shipped prefab, table and pictures) on a 1080 x 1920 window, where one
// layout unit is one pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "achievements/achievement_controller.h"
#include "achievements/view_achievement.h"
#include "achievements/view_achievement_item.h"
#include "achievements/view_un_lock_achievement.h"
#include "platform/input.h"
#include "platform/prefab.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/local_controller.h"
#include "ui/system_language.h"
#include "unit/data/record_test_env.h"

namespace {

constexpr float kScreenHeight = 1920;

class AchievementScreens : public game_test::RecordTest {
 protected:
  // The asset root, the window size and the language are set before the prefab is built, because
  // its pictures, layout and texts depend on them. The record is loaded before the tracker, and
  // the closing step gives the new tree one frame before a test looks at it.
  AchievementScreens() {
    pf::SetAssetRoot(BV_ASSETS_DIR);
    ui = pf::InstallUiSystem(engine());
    input = engine().system<pf::InputSystem>();
    input->SetScreenSize({1080, kScreenHeight});
    SetLanguageOverride("english", nullptr);
    scene().CreateObject("LocalController")->AddComponent<LocalController>();
    record->LoadData();
    root = scene().Add(pf::BuildPrefab("Game/Achievements"));
    tracker = root->GetComponent<AchievementController>();
    list = root->Find("List")->GetComponent<ViewAchievement>();
    banner = root->Find("Banner")->GetComponent<ViewUnLockAchievement>();
    tracker->LoadData();
    Step();
  }
  ~AchievementScreens() override {
    // The language override and the asset root are shared by the whole process, so both are put
    // back for the tests that follow.
    ClearLanguageOverride();
    pf::SetAssetRoot(previousRoot_);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Step(pf::kFixedDeltaTime);
  }
  // Cuts down to whole frames, so rounding can make the count one frame short.
  static int Frames(float seconds) { return static_cast<int>(seconds / pf::kFixedDeltaTime); }

  // Presses and releases at the centre of the topmost visible widget of that name, with a frame
  // after each so that the two arrive separately. A failed assertion here leaves only this helper;
  // the calling test runs on.
  void Tap(const std::string& name) {
    pf::ScreenRect rect;
    ASSERT_NE(ui->TopmostVisibleWidgetNamed(name, &rect), nullptr) << name;
    const pf::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    input->QueuePointerDown(centre);
    Step();
    input->QueuePointerUp(centre);
    Step();
  }

  // at throws for a row that was not built, which fails the test instead of reading past the end.
  ViewAchievementItem& Row(std::size_t index) { return *list->lstAch.at(index); }
  // An object counts as shown only when its parents are active too, so a row in a closed list is
  // not shown.
  static bool Shown(const pf::Component* widget) {
    return widget->gameObject().activeInHierarchy();
  }

  pf::UiSystem* ui = nullptr;
  pf::InputSystem* input = nullptr;
  pf::GameObject* root = nullptr;
  AchievementController* tracker = nullptr;
  ViewAchievement* list = nullptr;
  ViewUnLockAchievement* banner = nullptr;

 private:
  // Initialised before the constructor body runs, so it holds the root from before SetAssetRoot.
  std::filesystem::path previousRoot_ = pf::AssetRoot();
};

TEST_F(AchievementScreens, AnUnlockBeforeTheListWasOpenedShowsTheScenesPictureInTheBanner) {
  // No list row exists yet, so the banner has to fill its own row from the table and the pictures
  // set in the scene.
  EXPECT_FALSE(list->load);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  tracker->ReportAchievementLevel(20);
  ASSERT_TRUE(banner->gameObject().activeSelf());
  ViewAchievementItem& row = *banner->uiAch;
  EXPECT_EQ(row._id, 1);
  EXPECT_EQ(row.txtTitle->text, "Warming Up");
  EXPECT_EQ(row.txtLockDis->text, "Reached level 20");
  EXPECT_EQ(row.icon->sprite, pf::Sprite::LoadResource("Achievement/01_level_20"));
  EXPECT_FALSE(Shown(row.locked));
  EXPECT_EQ(row.txtTime->text, "3/10/2024");
}

// The order matters because a picture is found by position: id 1 uses entry 0 and id 9 uses entry
// 8.
TEST_F(AchievementScreens, TheScenesPicturesAreTheFoldersInIdOrder) {
  const auto folder = pf::LoadAllSprites(ViewAchievement::kPictureFolder);
  ASSERT_EQ(folder.size(), 20u);
  ASSERT_EQ(list->spAchievement.size(), 20u);
  for (std::size_t i = 0; i < folder.size(); ++i)
    EXPECT_EQ(list->spAchievement[i]->name(), folder[i]->name()) << i;
}

TEST_F(AchievementScreens, TheBannerSlidesInStaysTwoSecondsThenSlidesOutAndHides) {
  pf::RectTransform& panel = *banner->rect;
  const pf::ScreenRect hidden = panel.ScreenBounds();
  EXPECT_GE(hidden.y, kScreenHeight) << "starts above the screen";

  tracker->ReportAchievementLevel(20);
  int framesIn = 0;
  // The limit of 100 frames makes a banner that never arrives fail the test instead of hanging it.
  while (panel.anchoredPosition().y > ViewUnLockAchievement::kShownAnchoredY && framesIn < 100) {
    Step();
    ++framesIn;
  }
  // Under half a second at 1500 units a second means a way of less than 750 units.
  EXPECT_LT(framesIn, Frames(0.5f)) << "slides in at 1500 units a second";
  Step();
  const pf::ScreenRect shown = panel.ScreenBounds();
  EXPECT_GE(shown.y, 0);
  EXPECT_LE(shown.y + shown.h, kScreenHeight) << "wholly on screen";
  EXPECT_NEAR(panel.gameObject().localPosition().y, 0, 10);

  // Together with the frame above, this stays inside the two seconds of rest, so the position must
  // be exactly the same.
  Step(Frames(1.8f));
  EXPECT_TRUE(banner->gameObject().activeSelf());
  EXPECT_EQ(panel.ScreenBounds().y, shown.y) << "stays while it shows";

  int framesOut = 0;
  pf::ScreenRect last = shown;
  while (banner->gameObject().activeSelf() && framesOut < 100) {
    // Taken before each step, because the banner hides during the last one. It ends up as the last
    // place where the banner was still active.
    last = panel.ScreenBounds();
    Step();
    ++framesOut;
  }
  EXPECT_FALSE(banner->gameObject().activeSelf());
  EXPECT_LT(framesOut, Frames(1.0f));
  EXPECT_GE(panel.anchoredPosition().y, ViewUnLockAchievement::kGoneAnchoredY);
  // The slot clips the banner: out of view once it has slid up past the slot's top.
  const pf::ScreenRect slot = panel.parentRect()->ScreenBounds();
  // The 30 units allow for that last place being one step short of the end.
  EXPECT_GT(last.y + 30, slot.y + slot.h) << "gone from view before it hides";
}

TEST_F(AchievementScreens, TheBannerMovesEvenWhenShownInAFrameWithoutGameTime) {
  // The unlock arrives right after a frame with no game time. A pace worked out from that frame
  // would be 0, and the banner would never leave. The 3.5 seconds cover the slide in, the two
  // seconds of rest and the slide out.
  pf::SetTimeScale(0);
  Step();
  tracker->ReportAchievementLevel(20);
  pf::SetTimeScale(1);
  Step(Frames(3.5f));
  EXPECT_FALSE(banner->gameObject().activeSelf());
  EXPECT_GE(banner->rect->anchoredPosition().y, ViewUnLockAchievement::kGoneAnchoredY);
}

TEST_F(AchievementScreens, TwoUnlocksInQuickSuccessionLeaveTheBannerShowingTheSecond) {
  tracker->ReportAchievementLevel(20);
  Step(3);
  // The count is set first because ReportAchievementClear takes no argument and has to find it in
  // the record.
  record->SetClearCount(1);
  tracker->ReportAchievementClear();
  Step(3);
  EXPECT_TRUE(banner->gameObject().activeSelf());
  EXPECT_EQ(banner->uiAch->_id, 9);
  EXPECT_EQ(banner->uiAch->txtTitle->text, "Clean Sweep");
  EXPECT_EQ(banner->uiAch->icon->sprite, list->spAchievement[8]);
  // The second unlock came while the first slide was still running; the banner must nevertheless
  // end hidden, not stay up or be shown again.
  Step(Frames(3.5f));
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(AchievementScreens, OpeningTheListBuildsALockedRowPerAchievementInCatalogueOrder) {
  tracker->ShowAchievement();
  Step();
  ASSERT_TRUE(list->gameObject().activeInHierarchy());
  EXPECT_TRUE(list->load);
  ASSERT_EQ(list->lstAch.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    ViewAchievementItem& row = Row(i);
    EXPECT_EQ(row._id, static_cast<int>(i) + 1);
    EXPECT_EQ(row.icon->sprite, list->spAchievement[i]);
    // A locked row shows its lock and its reward, while the completed text and the date stay
    // hidden.
    EXPECT_TRUE(Shown(row.locked));
    EXPECT_TRUE(row.add->activeInHierarchy());
    EXPECT_FALSE(Shown(row.txtstate));
    EXPECT_FALSE(Shown(row.txtTime));
  }
  EXPECT_EQ(Row(0).txtTitle->text, "Warming Up");
  EXPECT_EQ(Row(0).txtLockDis->text, "Reach level 20");
  EXPECT_EQ(Row(0).txtMoney->text, "+50");
  EXPECT_EQ(Row(19).txtMoney->text, "+800");
  // 20 rows of 240 units each.
  EXPECT_EQ(list->grid->GetComponent<pf::RectTransform>()->rect().height, 4800);
  // The view fills the screen under the header (1920 - 200 units), and the
  // first rows fill it from its top edge down, one below the other.
  auto* scroll = root->Find("List/Body/Scroll")->GetComponent<pf::RectTransform>();
  EXPECT_EQ(scroll->rect().height, 1720);
  // The grid is placed by its centre, (1720 - 4800) / 2 = -1540. Its top edge is then at -1540 +
  // 2400 = 860, which is half of 1720 and so the top edge of the view.
  EXPECT_EQ(list->grid->localPosition().y, (1720 - 4800) / 2);
  const pf::ScreenRect view = scroll->ScreenBounds();
  const pf::ScreenRect first =
      Row(0).gameObject().GetComponent<pf::RectTransform>()->ScreenBounds();
  const pf::ScreenRect second =
      Row(1).gameObject().GetComponent<pf::RectTransform>()->ScreenBounds();
  EXPECT_FLOAT_EQ(first.y + first.h, view.y + view.h);
  EXPECT_FLOAT_EQ(second.y + second.h, first.y);
}

TEST_F(AchievementScreens, ReopeningAfterAnUnlockShowsThatRowUnlockedWithItsDate) {
  tracker->ShowAchievement();
  Step();
  // The list was opened once before the unlock, so its rows exist already and the second opening
  // has to refresh them. Only the first row may change; the second stays locked.
  list->Close();
  tracker->ReportAchievementLevel(20);
  tracker->ShowAchievement();
  Step();
  ViewAchievementItem& row = Row(0);
  EXPECT_FALSE(Shown(row.locked));
  EXPECT_FALSE(row.add->activeInHierarchy());
  ASSERT_TRUE(Shown(row.txtstate));
  ASSERT_TRUE(Shown(row.txtTime));
  EXPECT_EQ(row.txtstate->text, "Completed");
  EXPECT_EQ(row.txtTime->text, "3/10/2024");
  EXPECT_EQ(row.txtLockDis->text, "Reached level 20");
  EXPECT_EQ(row.icon->sprite, list->spAchievement[0]) << "the picture stays";
  EXPECT_TRUE(Shown(Row(1).locked));
}

TEST_F(AchievementScreens, TheBackButtonClosesTheList) {
  tracker->ShowAchievement();
  Step(2);
  Tap("backbg");
  EXPECT_FALSE(list->gameObject().activeSelf());
}

TEST_F(AchievementScreens, SizesTheGridForTheCatalogueOfTheFirstOpening) {
  // Two heading lines, then five rows with the ids 1 to 5. The tracker has to load this table
  // before the list is first opened, since the grid is sized then.
  std::string table = "achievements\nheadings\n";
  for (int id = 1; id <= 5; ++id) table += std::to_string(id) + ",-,p,s,u,5,t,l,u,t,l,u,T,L\n";
  tracker->achievemetAsset = std::make_shared<TextAsset>(table);
  tracker->LoadData();
  tracker->ShowAchievement();
  EXPECT_EQ(list->grid->GetComponent<pf::RectTransform>()->rect().height, 1200);
  // Five rows make 5 * 240 = 1200 units, less than the view. The offset becomes +260, which again
  // puts the top edge at 260 + 600 = 860.
  EXPECT_EQ(list->grid->localPosition().y, (1720 - 1200) / 2);
  EXPECT_EQ(list->lstAch.size(), 5u);
}

TEST_F(AchievementScreens, EveryButtonIsABigEnoughTouchTarget) {
  // Goes through the whole prefab, so a new button is covered without a change here; the path in
  // the message tells which one is too small.
  for (pf::Button* button : root->GetComponentsInChildren<pf::Button>(true)) {
    const pf::UiRect rect = button->gameObject().GetComponent<pf::RectTransform>()->rect();
    EXPECT_GE(rect.width, 120) << button->gameObject().Path();
    EXPECT_GE(rect.height, 120) << button->gameObject().Path();
  }
}

TEST_F(AchievementScreens, TheBannerLetsTapsThroughToTheScreenBelow) {
  tracker->ReportAchievementLevel(20);
  // By now the banner has slid in and is still resting, so the point tested lies on it. The list
  // has not been opened, so a null result means that neither the banner nor its parts take the
  // touch.
  Step(Frames(0.5f));
  const pf::ScreenRect shown = banner->rect->ScreenBounds();
  EXPECT_EQ(ui->WidgetAt({shown.x + shown.w / 2, shown.y + shown.h / 2}), nullptr);
}

}  // namespace
