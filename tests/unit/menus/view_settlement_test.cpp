// One score row, built from the game's row prefab.
#include "menus/view_settlement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefab.h"
#include "platform/ui.h"
#include "unit/board/board_test_env.h"
#include "unit/core/game_test_env.h"

namespace {

class ScoreRow : public game_test::GameTest {
 protected:
  // Sort and Kill are set before the object enters the scene, so they are in place when the row
  // first reads them. The scene takes ownership, and the returned pointer is good only while it
  // keeps the object.
  ViewSettlement* Row(std::int32_t sort = 0, std::int32_t kill = 0) {
    std::unique_ptr<pf::GameObject> built = pf::BuildPrefab("View/Rows/settlement_row");
    auto* row = built->GetComponent<ViewSettlement>();
    row->Sort = sort;
    row->Kill = kill;
    scene().Add(std::move(built));
    return row;
  }
  // A widget the row has not found counts as hidden, so only a result of true proves that it
  // exists.
  static bool Shown(const pf::GameObject* o) { return o && o->activeSelf(); }
  static bool Shown(const pf::Text* t) { return t && t->gameObject().activeSelf(); }

  board_test::GameAssets assets;
};

TEST_F(ScoreRow, ShowsARankAsAMedalForTheFirstThreeAndAsANumberOtherwise) {
  struct Case {
    std::int32_t sort;
    int medal;  // 1..3, or 0 for the number
    bool background;
  };
  // The background goes with odd ranks: 1, 3, 5 and -3 have it; 2, 4 and 0 do not. In C++ -3 % 2
  // is -1, so comparing the remainder with 1 would miss that case.
  const Case cases[] = {{1, 1, true}, {2, 2, false}, {3, 3, true}, {4, 0, false},
                        {5, 0, true}, {0, 0, false}, {-3, 0, true}};
  ViewSettlement* row = Row();
  row->LoadUI();
  // The cases share one row, so each must also hide what the one before it showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    row->SetInfo(c.sort, "ann", 12, 3);
    EXPECT_EQ(Shown(row->sort1), c.medal == 1);
    EXPECT_EQ(Shown(row->sort2), c.medal == 2);
    EXPECT_EQ(Shown(row->sort3), c.medal == 3);
    EXPECT_EQ(Shown(row->TextSort), c.medal == 0);
    if (c.medal == 0) {
      EXPECT_EQ(row->TextSort->text, std::to_string(c.sort));
    }
    EXPECT_EQ(Shown(row->BG), c.background);
  }
}

TEST_F(ScoreRow, WritesTheNameTheCountsAndOneCoinPerFiveOfTheFirst) {
  struct Case {
    std::int32_t kill;
    const char* gold;
  };
  // The division truncates toward zero: -7 / 5 gives -1, where rounding down would give -2.
  const Case cases[] = {{12, "2"}, {4, "0"}, {5, "1"}, {-7, "-1"}};
  ViewSettlement* row = Row();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kill);
    row->SetInfo(4, "ann", c.kill, 9);
    EXPECT_EQ(row->TextName->text, "ann");
    EXPECT_EQ(row->TextKill->text, std::to_string(c.kill));
    EXPECT_EQ(row->TextKillCombo->text, "9");
    EXPECT_EQ(row->TextGold->text, c.gold);
  }
}

TEST_F(ScoreRow, ShowsTheValuesSetInTheSceneOnItsFirstFrame) {
  // SetInfo is not called here; the first frame must show the two fields unaided, with 30 / 5 = 6
  // coins.
  ViewSettlement* row = Row(1, 30);
  engine().Step(1.0 / 60);
  ASSERT_NE(row->sort1, nullptr);
  EXPECT_TRUE(Shown(row->sort1));
  EXPECT_FALSE(Shown(row->TextSort));
  EXPECT_TRUE(Shown(row->BG));
  EXPECT_EQ(row->TextKill->text, "30");
  EXPECT_EQ(row->TextGold->text, "6");
}

TEST_F(ScoreRow, WithoutItsMedalsLeavesEveryWidgetAsItWas) {
  pf::GameObject* object = scene().CreateObject("row");
  pf::GameObject* name = scene().CreateObject("TextName", object);
  name->AddComponent<pf::RectTransform>();
  name->AddComponent<pf::Text>()->text = "authored";
  auto* row = object->AddComponent<ViewSettlement>();
  // With no medal children the call still stores the name in playername, but the text on screen
  // stays.
  row->SetInfo(2, "ann", 10, 1);
  EXPECT_EQ(row->TextName->text, "authored");
  EXPECT_EQ(row->playername, "ann");
}

}  // namespace
