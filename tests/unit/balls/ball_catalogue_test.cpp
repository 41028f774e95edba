// The ball catalogue: reading the table, ownership, the templates' radius and
// the shipped table itself.
#include <gtest/gtest.h>

#include <set>

#include "balls/ball_table.h"
#include "balls/little_ball.h"
#include "balls/little_ball_info.h"
#include "balls/volley_controller.h"
#include "core/text_asset.h"
#include "data/controller_data.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "unit/data/record_test_env.h"

namespace {

using game_test::RecordTest;

// Three lines stand before the first ball, so every test table starts its rows on the fourth. The
// rows fill the two columns called note with "a" and "b".
const char* kHeading = "picture,id,note,name,note,info,cost,skill,stars,sale,size\nnotes\nBalls/\n";

// The ball controller with the ball template, reading a table of our own.
class CatalogueTest : public RecordTest {
 protected:
  CatalogueTest() { pf::SetAssetRoot(BV_ASSETS_DIR); }

  // Set the record's owned list and selection before calling this, because LoadData decides each
  // kind's lock state from them while it reads.
  void Load(const std::string& table) {
    pf::GameObject* holder = scene().CreateObject("LittleBallLoads");
    pf::GameObject* model = pf::InstantiatePrefab("Prefabs/baseball", holder);
    ASSERT_NE(model, nullptr);
    loads = holder->AddComponent<VolleyController>();
    loads->baseball = model->GetComponent<LittleBall>();
    loads->data = std::make_shared<TextAsset>(table);
    loads->LoadData();
  }

  // With at() an id that was not loaded throws, where operator[] would quietly add an empty entry
  // and change the catalogue's size.
  LittleBallInfo& Kind(int id) { return *record->dicBall.at(id); }

  VolleyController* loads = nullptr;
};

// Nothing is set on the record here, so its defaults count: the owned list "0" and the selection
// 0.
TEST_F(CatalogueTest, TheDefaultOwnedListMakesKindZeroUsedAndEveryOtherKindLocked) {
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\nmint,1,a,n1,b,i1,150,0,1,0,8\n" +
       "ember,2,a,n2,b,i2,300,0,2,1,12\n");
  ASSERT_EQ(record->dicBall.size(), 3u);
  EXPECT_EQ(Kind(0).lockType, LockType::Used);
  EXPECT_EQ(Kind(1).lockType, LockType::Locked);
  EXPECT_EQ(Kind(2).lockType, LockType::Locked);
}

// Owned and selected are separate facts: kind 0 is in the list but not selected, so it is Own,
// while kind 3 is both and becomes Used.
TEST_F(CatalogueTest, AnOwnedKindIsOwnAndTheSelectedOneUsed) {
  record->playerOwnballs = "0,3";
  record->selectBall = 3;
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\nmint,1,a,n1,b,i1,150,0,1,0,8\n" +
       "ember,3,a,n3,b,i3,300,0,2,1,12\n");
  EXPECT_EQ(Kind(0).lockType, LockType::Own);
  EXPECT_EQ(Kind(1).lockType, LockType::Locked);
  EXPECT_EQ(Kind(3).lockType, LockType::Used);
}

TEST_F(CatalogueTest, ARowBecomesARecordWithAHiddenTemplateOfItsRadius) {
  Load(std::string(kHeading) +
       "classic,0,a,n0,b,i0,0,0,1,0,10\nember,7,a,name7,b,info7,300,4,2,1,16\n");
  LittleBallInfo& ember = Kind(7);
  // The index is the row's place in the table, counted from 0, and has nothing to do with the id
  // 7.
  EXPECT_EQ(ember.index, 1);
  EXPECT_EQ(ember.name, "name7");
  EXPECT_EQ(ember.info, "info7");
  EXPECT_EQ(ember.cost, 300);
  EXPECT_EQ(ember.skill, 4);
  EXPECT_EQ(ember.StarLevel, 2);
  EXPECT_EQ(ember.saleLevel, 1);
  EXPECT_EQ(ember.size, "16");
  EXPECT_EQ(ember.spName, "Balls/Balls_ember");
  ASSERT_NE(ember.ball, nullptr);
  EXPECT_EQ(ember.ball->ballid, 7);
  EXPECT_EQ(ember.ball->baInfo, &ember);
  // The radius is the size divided by 80: 16 gives 0.2, 12 gives 0.15 and 10 gives 0.125.
  EXPECT_FLOAT_EQ(ember.ball->radius, 0.2f);
  // Templates stay inactive under the holder mBall, so they take no part in play themselves.
  EXPECT_FALSE(ember.ball->gameObject().activeSelf());
  EXPECT_EQ(ember.ball->gameObject().parent(), &loads->mBall->gameObject());
  EXPECT_EQ(loads->mBall->gameObject().name(), "ball");
  // The picture is scaled so that the collider's world radius is the kind's.
  EXPECT_FLOAT_EQ(ember.ball->collider->radius, 1.0f);
  // The collider keeps its own radius of 1 and the object's scale of 0.2 does the rest, 1 * 0.2 =
  // 0.2.
  EXPECT_FLOAT_EQ(ember.ball->collider->gameObject().lossyScale().x, 0.2f);
  ASSERT_NE(ember.ball->spRender->sprite, nullptr);
  // The pointers are compared, so the template and the record must share one sprite and not load
  // it twice.
  EXPECT_EQ(ember.ball->spRender->sprite.get(), ember.mSprite().get());
}

TEST_F(CatalogueTest, ASizeTenBallPutsTheLaunchLineAtTheRadiusPlusHalfAUnit) {
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\n");
  EXPECT_FLOAT_EQ(loads->SelectBallRadius(), 0.125f);
  record->ReSetData(loads->SelectBallRadius());
  // The radius 0.125 plus 0.51, the height of the ground's top, makes 0.635: a ball on the line
  // just rests on the ground.
  EXPECT_FLOAT_EQ(StaticData::StartY(), 0.635f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("startY"), 0.635f);
}

// Unlike a bad number, a picture that cannot be found does not stop the reading: the row still
// gets its template and radius, 12 / 80 = 0.15.
TEST_F(CatalogueTest, AMissingPictureLeavesTheBallWithoutOneAndTheKindStillWorks) {
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\nnosuch,1,a,n1,b,i1,5,0,1,0,12\n");
  LittleBallInfo& kind = Kind(1);
  EXPECT_EQ(kind.mSprite(), nullptr);
  EXPECT_EQ(kind.ball->spRender->sprite, nullptr);
  EXPECT_FLOAT_EQ(kind.ball->radius, 0.15f);
}

TEST_F(CatalogueTest, BuyingAKindAppendsItToTheStoredOwnedList) {
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\n");
  // Kind 5 is not in the table, so the list is extended without asking the catalogue. The record
  // and the stored value must change together, or the purchase would be lost at the next start.
  loads->AddPlayerOwnBall(5);
  EXPECT_EQ(record->playerOwnballs, "0,5");
  EXPECT_EQ(prefs().GetString("playerOwnballs"), "0,5");
}

// One faulty table: what names the case, rows follow the heading, and kept is the number of kinds
// read before the fault.
struct BadTable {
  const char* what;
  const char* rows;
  std::size_t kept;
};

class CatalogueErrorTest : public CatalogueTest, public ::testing::WithParamInterface<BadTable> {};

// The "id" case shows that reading stops and does not skip: a good row for lime follows the bad
// one, yet only 1 kind is kept. With a repeated id the first row wins, so classic and mint stay
// and 2 are kept.
TEST_P(CatalogueErrorTest, ReadingStopsAtTheFirstBadRowAndKeepsTheKindsBefore) {
  Load(std::string(kHeading) + GetParam().rows);
  EXPECT_EQ(record->dicBall.size(), GetParam().kept);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "load data failed：   err"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueErrorTest,
    ::testing::Values(
        BadTable{"id",
                 "classic,0,a,n,b,i,0,0,1,0,10\nmint,x,a,n,b,i,5,0,1,0,8\nlime,2,a,n,b,i,5,0,1,0,8",
                 1},
        BadTable{"price", "classic,0,a,n,b,i,0,0,1,0,10\nmint,1,a,n,b,i,cheap,0,1,0,8", 1},
        BadTable{"size", "classic,0,a,n,b,i,0,0,1,0,10\nmint,1,a,n,b,i,5,0,1,0,big", 1},
        BadTable{"short row", "classic,0,a,n,b,i,0,0,1,0,10\nmint,1,a,n,b,i,5", 1},
        BadTable{"repeated id",
                 "classic,0,a,n,b,i,0,0,1,0,10\nmint,1,a,n,b,i,5,0,1,0,8\n"
                 "lime,1,a,n,b,i,9,0,1,0,8",
                 2}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "short
      // row" becomes "short_row".
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// The empty entry and the "x" are dropped, but the 3 between them survives, so one bad entry does
// not cost the player the kinds after it. The corrected list is stored at once and the correction
// logged once.
TEST_F(CatalogueTest, AMalformedOwnedListIsCorrectedAndTheFirstKindStaysOwned) {
  record->playerOwnballs = "0,,3,x";
  record->selectBall = 3;
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\nember,3,a,n3,b,i3,300,0,2,1,12\n");
  ASSERT_EQ(record->dicBall.size(), 2u);
  EXPECT_EQ(record->playerOwnballs, "0,3");
  EXPECT_EQ(prefs().GetString("playerOwnballs"), "0,3");
  EXPECT_EQ(Kind(0).lockType, LockType::Own);
  EXPECT_EQ(Kind(3).lockType, LockType::Used);
  EXPECT_EQ(log.Count("stored \"playerOwnballs\" was \"0,,3,x\""), 1);
}

TEST_F(CatalogueTest, AnOwnedKindTheTableNoLongerListsIsKeptButNotSelected) {
  record->playerOwnballs = "0,9";
  record->selectBall = 9;
  Load(std::string(kHeading) + "classic,0,a,n0,b,i0,0,0,1,0,10\n");
  EXPECT_EQ(record->playerOwnballs, "0,9");  // a purchase is never thrown away
  EXPECT_EQ(record->selectBall, 0);
  // The fallback -1 tells a stored 0 from a missing value: the corrected selection must really
  // have been written.
  EXPECT_EQ(prefs().GetInt("selectBall", -1), 0);
  EXPECT_EQ(Kind(0).lockType, LockType::Used);
}

// No table is set on the controller, so LoadData makes the holder object and adds no kinds.
TEST_F(CatalogueTest, WithoutATableOnlyTheHolderIsMade) {
  pf::GameObject* holder = scene().CreateObject("LittleBallLoads");
  loads = holder->AddComponent<VolleyController>();
  loads->LoadData();
  EXPECT_NE(loads->mBall, nullptr);
  EXPECT_TRUE(record->dicBall.empty());
}

// The table the game ships with.
TEST(BallTable, TheShippedTableHoldsTwelveKindsOrMoreStartingWithTheFreeSizeTenKind) {
  pf::SetAssetRoot(BV_ASSETS_DIR);
  std::optional<std::string> text = pf::LoadTextResource("Data/balls");
  ASSERT_TRUE(text);
  BallTableRead table = ReadBallTable(*text);
  EXPECT_EQ(table.error, "");
  ASSERT_GE(table.rows.size(), 12u);
  EXPECT_EQ(table.rows[0].id, 0);
  EXPECT_EQ(table.rows[0].size, "10");
  EXPECT_EQ(table.rows[0].cost, 0);
  std::set<std::string> pictures;
  std::set<int> sizes;
  int sales = 0;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const BallRow& row = table.rows[i];
    SCOPED_TRACE(row.picture);
    if (i > 0) {
      // Prices rise strictly from the first row's 0, so no other kind is free and no two cost the
      // same.
      EXPECT_GT(row.cost, table.rows[i - 1].cost);
    }
    EXPECT_GE(row.stars, 1);
    EXPECT_LE(row.stars, 5);
    // The size is kept as text in the row, and stoi would throw on one that does not start with a
    // number.
    const int size = std::stoi(row.size);
    EXPECT_GE(size, 8);
    EXPECT_LE(size, 16);
    sizes.insert(size);
    if (row.sale > 0) ++sales;
    pictures.insert(row.picture);
    EXPECT_NE(pf::Sprite::LoadResource(row.picture), nullptr);
  }
  // A set drops duplicates, so equal counts mean that no two kinds share a picture.
  EXPECT_EQ(pictures.size(), table.rows.size());
  // Both ends of the size range must be in use, which are the radii 8 / 80 = 0.1 and 16 / 80 =
  // 0.2.
  EXPECT_TRUE(sizes.count(8) && sizes.count(16));
  EXPECT_GE(sales, 2);
}

// A bad list yields both an error and the ids that could be read, which lets the loading correct
// it instead of starting over. An empty list is an error too.
TEST(BallTable, TheOwnedListReadsIdsAndRefusesAnythingElse) {
  EXPECT_EQ(ReadOwnedList("0").ids, std::vector<std::int32_t>{0});
  EXPECT_EQ(ReadOwnedList("0,3,5").ids, (std::vector<std::int32_t>{0, 3, 5}));
  EXPECT_NE(ReadOwnedList("").error, "");
  EXPECT_NE(ReadOwnedList("0,x").error, "");
  EXPECT_EQ(ReadOwnedList("0,x").ids, std::vector<std::int32_t>{0});
}

}  // namespace
