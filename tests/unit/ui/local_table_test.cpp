/*
 * Feeds small tables to ReadLocalTable and checks the dictionary it returns and the faults it
 * logs. The reader trims the whole text, takes the third line as the header and then goes through
 * the language columns one by one over all entry lines. A fault ends the reading but keeps the
 * languages finished before it, and the log names the cell. Table builds the fixed five-part
 * layout, so most tests state only a header and entries.
 */
#include "ui/local_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace {

// A table as the game ships it: title, free line, header, free line, entries.
std::string Table(const std::string& header, const std::string& entries) {
  return "title\nfree text\n" + header + "\nfree text\n" + entries;
}

const std::string kHeader = "where,key,english,chinese,chinesetraditional";

// The result follows the dictionary's own iteration order, so expected lists have to be written in
// that order.
std::vector<LType> Languages(const LocalDictionary& dic) {
  std::vector<LType> languages;
  for (const auto& [language, texts] : dic) languages.push_back(language);
  return languages;
}

}  // namespace

TEST(LocalTable, ReadsEachLanguageColumnUnderLowerCasedTrimmedKeys) {
  // Header cells and keys carry stray spaces on purpose: " key " and "  english " are still
  // recognised, and "  Start " is stored as "start".
  LocalDictionary dic =
      ReadLocalTable(Table("where, key ,  english , chinese,chinesetraditional ",
                           "menu,  Start ,Play, 开始 ,開始\nmenu,BACK,Back,返回,返回"));

  ASSERT_EQ(Languages(dic),
            (std::vector<LType>{LType::english, LType::chinese, LType::chinesetraditional}));
  EXPECT_EQ(dic[LType::english].at("start"), "Play");
  EXPECT_EQ(dic[LType::chinese].at("start"), " 开始 ");  // texts stay as written
  EXPECT_EQ(dic[LType::chinesetraditional].at("back"), "返回");
  EXPECT_EQ(dic[LType::english].size(), 2u);
}

// Rows are dropped for a blank note or an empty key, never for an empty text. The line of three
// spaces has a single cell, yet it must not count as a row that is too short, or emptytext at the
// end would not be read.
TEST(LocalTable, SkipsBlankLinesBlankNotesAndEmptyKeysButKeepsEmptyTexts) {
  LocalDictionary dic = ReadLocalTable(Table(kHeader,
                                             "a,kept,Kept,留,留\n"
                                             "   \n"
                                             " ,blanknote,No,不,不\n"
                                             ",nonote,No,不,不\n"
                                             "a,,No,不,不\n"
                                             ",,\n"
                                             "a,emptytext,,空,空"));

  LocalTexts& english = dic[LType::english];
  EXPECT_EQ(english.size(), 2u);
  EXPECT_TRUE(english.contains("kept"));
  EXPECT_FALSE(english.contains("blanknote"));
  EXPECT_FALSE(english.contains("nonote"));
  ASSERT_TRUE(english.contains("emptytext"));
  // The key is stored with an empty text, which differs from a key that is absent.
  EXPECT_EQ(english.at("emptytext"), "");
}

TEST(LocalTable, NeverReadsTheTitleTheFreeLinesOrTheColumnsBeforeTheLanguages) {
  // The lines named line0, line1 and line3 have the shape of entries, so only their position keeps
  // them out.
  LocalDictionary dic = ReadLocalTable(
      "a,line0,x,x,x\n"
      "a,line1,x,x,x\n" +
      kHeader +
      "\n"
      "a,line3,x,x,x\n"
      "a,line4,Four,四,四");

  EXPECT_EQ(dic[LType::english].size(), 1u);
  EXPECT_EQ(dic[LType::english].at("line4"), "Four");
}

TEST(LocalTable, TrimsTheWholeTextAndTurnsCarriageReturnsIntoSpaces) {
  LocalDictionary dic = ReadLocalTable("\n\n  title\r\nfree\r\n" + kHeader +
                                       "\r\nfree\r\na,one,One,一,一\r\n\r\na,two,Two,二,二\r\n\n");

  EXPECT_EQ(dic[LType::english].at("one"), "One");
  EXPECT_EQ(dic[LType::english].at("two"), "Two");
  EXPECT_EQ(dic[LType::chinesetraditional].at("one"), "一 ");  // the carriage return's space
}

TEST(LocalTable, SkipsAColumnWhoseHeaderIsBlank) {
  // Each language keeps its own column number: chinese is read from column 4 and gives 是, not the
  // cell of the skipped column 3.
  LocalDictionary dic = ReadLocalTable(Table("where,key,english,  ,chinese", "a,k,Yes,unused,是"));

  EXPECT_EQ(Languages(dic), (std::vector<LType>{LType::english, LType::chinese}));
  EXPECT_EQ(dic[LType::chinese].at("k"), "是");
}

// These count as empty tables and not as broken ones, so no load failure is logged.
TEST(LocalTable, LoadsNothingWithoutALanguageColumnOrWithoutAHeader) {
  pf::LogCapture log;
  EXPECT_TRUE(ReadLocalTable(Table("where,key", "a,k")).empty());
  EXPECT_TRUE(ReadLocalTable("title\nfree text").empty());
  EXPECT_TRUE(ReadLocalTable("").empty());
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, "load data failed"));
}

TEST(LocalTable, KeepsTheFirstOfTwoKeysThatDifferOnlyInCaseOrSpaces) {
  pf::LogCapture log;
  LocalDictionary dic =
      ReadLocalTable(Table("where,key,english", "a,Start,First\na, START ,Second"));

  EXPECT_EQ(dic[LType::english].at("start"), "First");
  EXPECT_EQ(dic[LType::english].size(), 1u);
  // The log shows the repeated key as it was written, spaces included, and not in its normalised
  // form.
  EXPECT_TRUE(log.Contains("has same key: START "));
}

// A table with one fault and what must remain of it. what becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct BrokenTable {
  const char* what;
  std::string text;
  std::vector<LType> loaded;
  std::string error;  // the whole error line up to the description
};

class LocalTableFailure : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(LocalTableFailure, StopsAtTheFaultKeepsTheEarlierLanguagesAndLogsWhere) {
  pf::LogCapture log;
  LocalDictionary dic = ReadLocalTable(GetParam().text);

  EXPECT_EQ(Languages(dic), GetParam().loaded);
  // One line, because reading stops at the first fault. ASSERT also protects lines().back() below
  // from an empty log.
  ASSERT_EQ(log.Count("load data failed"), 1);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, GetParam().error)) << log.lines().back().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalTableFailure,
    ::testing::Values(BrokenTable{"EntriesShorterThanTheThirdLanguage",
                                  Table(kHeader, "a,start,Start,开始\na,back,Back,返回"),
                                  {LType::english, LType::chinese},
                                  "load data failed   err key4__4_"},
                      BrokenTable{"AHeaderCellThatIsNoLanguage",
                                  Table("where,key,english,French,chinese", "a,k,Yes,Oui,是"),
                                  {LType::english},
                                  "load data failed   err key3__2_"},
                      BrokenTable{"ALanguageCaseOtherThanWritten",
                                  Table("where,key,English,chinese", "a,k,Yes,是"),
                                  {},
                                  "load data failed   err key2__2_"},
                      BrokenTable{"ALanguageTwice",
                                  Table("where,key,english,chinese,english", "a,k,Yes,是,Yes"),
                                  {LType::english, LType::chinese},
                                  "load data failed   err key4__2_"},
                      BrokenTable{"AnEntryWithoutAKeyColumn",
                                  Table(kHeader, "a,k,Yes,是,是\nnote only"),
                                  {},
                                  "load data failed   err key2__5_"}),
    [](const ::testing::TestParamInfo<BrokenTable>& info) { return info.param.what; });

// Digits, underscores and non-ASCII bytes pass through unchanged, and tabs are trimmed like
// spaces.
TEST(LocalKey, IsLowerCasedAndTrimmedLeavingOtherLettersAlone) {
  EXPECT_EQ(NormaliseLocalKey("  GetMoneyVedio \t"), "getmoneyvedio");
  EXPECT_EQ(NormaliseLocalKey("Ball_Name_10"), "ball_name_10");
  EXPECT_EQ(NormaliseLocalKey(" 开始 "), "开始");
  EXPECT_EQ(NormaliseLocalKey("   "), "");
}
