/*
 * Builds a LocalController inside a pf::Engine scene and checks which text it answers for a key
 * and what it logs about its table. Create sets the language override, gives the table to a
 * controller whose object is still inactive, then activates it, so both are ready when the
 * controller starts up. The last two tests give it no table, so it has to look below the asset
 * root. The language override and the asset root are process-wide, so the fixture's destructor and
 * AssetRootScope undo them after a test.
 */
#include "ui/local_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/text_asset.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "ui/system_language.h"

namespace {

// Entries start at the fifth line, and the third is the header. The trailing commas matter:
// "menu,onlyenglish,English only,," still has five cells, the last two empty. With fewer cells the
// row would count as a fault and end the reading of that language.
const std::string kTable =
    "texts\nfree\nwhere,key,english,chinese,chinesetraditional\nfree\n"
    "menu,start,Play,开始,開始\n"
    "menu,Achievementdone,Completed,已完成,已完成\n"
    "menu,onlyenglish,English only,,\n"
    "menu,nochinesetraditional,Settings,设置,\n"
    "menu,emptyeverywhere,,,\n";

// Points the asset root elsewhere for one test.
class AssetRootScope {
 public:
  // The initialiser list runs before the body, so previous_ holds the root from before the change.
  explicit AssetRootScope(const std::filesystem::path& root) : previous_(pf::AssetRoot()) {
    pf::SetAssetRoot(root);
  }
  ~AssetRootScope() { pf::SetAssetRoot(previous_); }
  // A copy would put the old root back a second time, perhaps in the middle of another test.
  AssetRootScope(const AssetRootScope&) = delete;
  AssetRootScope& operator=(const AssetRootScope&) = delete;

 private:
  std::filesystem::path previous_;
};

class LocalControllerTest : public ::testing::Test {
 protected:
  // The override outlives the fixture, so without this the next test would start with this test's
  // language.
  ~LocalControllerTest() override { ClearLanguageOverride(); }

  // The controller as the scene creates it, with the given table and the
  // language chosen on the command line.
  LocalController* Create(LType language, const std::string& table = kTable) {
    // EXPECT and not ASSERT, because the ASSERT macros can only return from a void function.
    EXPECT_TRUE(SetLanguageOverride(LTypeName(language), nullptr));
    pf::GameObject* object = engine_.scene().CreateObject("LocalController");
    // On an active object the controller would start up inside AddComponent, before localtext is
    // set, and would look for the shipped table instead.
    object->SetActive(false);
    auto* controller = object->AddComponent<LocalController>();
    controller->localtext = std::make_shared<TextAsset>(table);
    object->SetActive(true);
    return controller;
  }

  // Declared before engine_, so it is built first and destroyed last and also captures what the
  // engine logs while it is built or torn down.
  pf::LogCapture log_;
  pf::Engine engine_;
};

}  // namespace

TEST_F(LocalControllerTest, ItsCreationSetsInstanceTheLanguageAndTheTable) {
  ASSERT_EQ(Single<LocalController>::Instance(), nullptr);
  LocalController* controller = Create(LType::chinese);

  EXPECT_EQ(Single<LocalController>::Instance(), controller);
  EXPECT_EQ(controller->lType, LType::chinese);
  // dic has one entry per language, not per key: english, chinese and chinesetraditional.
  EXPECT_EQ(controller->dic.size(), 3u);
  EXPECT_FALSE(log_.Contains(pf::LogLevel::Error, ""));

  engine_.scene().Destroy(&controller->gameObject());
  // Carries out the pending destruction now, so that Instance can be checked without running a
  // frame.
  engine_.scene().FlushDestroyed();
  EXPECT_EQ(Single<LocalController>::Instance(), nullptr);
}

// One question to the controller: the language selected, the key as a caller might write it, and
// the exact answer expected.
struct Lookup {
  LType language;
  const char* key;
  const char* text;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LocalControllerLookup : public LocalControllerTest,
                              public ::testing::WithParamInterface<Lookup> {};

TEST_P(LocalControllerLookup, GivesTheCurrentLanguageElseEnglishElseNothing) {
  LocalController* controller = Create(GetParam().language);
  EXPECT_EQ(controller->GetText(GetParam().key), GetParam().text);
}

// An empty cell falls back to English, not to the other Chinese column: nochinesetraditional has
// 设置 under chinese, yet chinesetraditional answers "Settings". " Start " and "ACHIEVEMENTDONE" are
// found because keys are trimmed and lower-cased on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalControllerLookup,
    ::testing::Values(Lookup{LType::english, "start", "Play"},
                      Lookup{LType::chinese, "start", "开始"},
                      Lookup{LType::chinesetraditional, "start", "開始"},
                      Lookup{LType::english, " Start ", "Play"},
                      Lookup{LType::chinese, "ACHIEVEMENTDONE", "已完成"},
                      Lookup{LType::chinese, "onlyenglish", "English only"},
                      Lookup{LType::chinesetraditional, "nochinesetraditional", "Settings"},
                      Lookup{LType::chinese, "emptyeverywhere", ""},
                      Lookup{LType::chinese, "missing", ""}, Lookup{LType::english, "missing", ""},
                      Lookup{LType::english, "", ""}));

TEST_F(LocalControllerTest, ALanguageWithoutAColumnShowsEnglishAndIsReported) {
  LocalController* controller =
      Create(LType::chinesetraditional, "t\nf\nwhere,key,english,chinese\nf\na,start,Play,开始\n");

  EXPECT_EQ(controller->GetText("start"), "Play");
  EXPECT_TRUE(log_.Contains(pf::LogLevel::Error,
                            "the localisation table has no column for chinesetraditional"));
}

// The fallback goes to English alone. With only a chinese column, an English player gets an empty
// text and not 开始.
TEST_F(LocalControllerTest, ReportsATableWithoutTheColumnsTheGameSelects) {
  LocalController* controller =
      Create(LType::english, "t\nf\nwhere,key,chinese\nf\na,start,开始\n");

  EXPECT_EQ(controller->GetText("start"), "");
  EXPECT_TRUE(
      log_.Contains(pf::LogLevel::Error, "the localisation table has no column for english"));
  // This text is also the beginning of "no column for chinesetraditional", so the line shows too
  // that a missing column nobody selected goes unreported.
  EXPECT_FALSE(log_.Contains("no column for chinese"));

  // Drops the first controller's lines, so the count of one belongs to the second controller.
  log_.Clear();
  Create(LType::chinese, "t\nf\nwhere,key,english\nf\na,start,Play\n");
  EXPECT_EQ(log_.Count("the localisation table has no column for chinese"), 1);
}

// Columns are read one after the other, each down to the last row. The row for start has no cell
// 4, so only chinesetraditional fails; english and chinese were complete by then, including the
// later row for back.
TEST_F(LocalControllerTest, StillAnswersInTheLanguagesReadBeforeABadRow) {
  LocalController* controller = Create(LType::chinese,
                                       "t\nf\nwhere,key,english,chinese,chinesetraditional\nf\na,"
                                       "start,Play,开始\na,back,Back,返回\n");

  EXPECT_TRUE(log_.Contains(pf::LogLevel::Error, "load data failed   err key4__4_"));
  EXPECT_EQ(controller->GetText("back"), "返回");
  EXPECT_EQ(controller->GetText("start"), "开始");
  EXPECT_FALSE(controller->dic.contains(LType::chinesetraditional));
}

TEST_F(LocalControllerTest, ReadsTheShippedTableWhenTheSceneNamesNone) {
  AssetRootScope assets(BV_ASSETS_DIR);
  // Set before AddComponent, because the object is active and the controller starts up at once.
  ASSERT_TRUE(SetLanguageOverride("chinese", nullptr));
  pf::GameObject* object = engine_.scene().CreateObject("LocalController");
  auto* controller = object->AddComponent<LocalController>();

  EXPECT_EQ(controller->GetText("Achievementdone"), "已完成");
  EXPECT_FALSE(log_.Contains(pf::LogLevel::Error, ""));
}

// No override is set here: without a table the answer is empty whatever language the environment
// selects.
TEST_F(LocalControllerTest, WithoutAnyTableAnswersNothingAndSaysSo) {
  AssetRootScope assets(BV_TEST_DATA_DIR "/no_such_assets");
  pf::GameObject* object = engine_.scene().CreateObject("LocalController");
  auto* controller = object->AddComponent<LocalController>();

  EXPECT_EQ(controller->GetText("start"), "");
  EXPECT_TRUE(log_.Contains(pf::LogLevel::Error, "no localisation table"));
}
