// Reading the achievement table: the language columns, where reading stops,
// and what a bad row leaves behind.
#include "achievements/achievement_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds small tables, built as strings in memory, to ReadAchievementTable and checks both halves
// of the result: the catalogue of items and the error text. The texts open with two heading lines,
// since rows are read from the third line on. Rows with other ids are made from kRow by cutting
// off its one-character id and putting a new one in front. The error stays empty unless a bad row
// is met, and then names its line, counted from 0.
const std::string kHeadings = "achievements\nid,trigger,...\n";
// Column n holds "cn", so each field shows which column it came from.
const std::string kRow = "7,-,ios7,s7,c4,25,c6,c7,c8,c9,c10,c11,c12,c13";

TEST(AchievementTableLanguages, TakeTheTextsOfTheirOwnColumns) {
  struct Case {
    LType language;
    const char* title;
    const char* lockdis;
    const char* unlockdis;
  };
  // English has its title and locked text in columns 12 and 13 but its unlocked text in column 4,
  // ahead of the Chinese columns. Default reads the same three.
  const Case cases[] = {
      {LType::english, "c12", "c13", "c4"},
      {LType::Default, "c12", "c13", "c4"},
      {LType::chinese, "c6", "c7", "c8"},
      {LType::chinesetraditional, "c9", "c10", "c11"},
  };
  for (const Case& c : cases) {
    AchievementTableRead read = ReadAchievementTable(kHeadings + kRow + "\n", c.language);
    ASSERT_EQ(read.catalogue.size(), 1u) << static_cast<int>(c.language);
    const AchievementItem& item = *read.catalogue.begin();
    EXPECT_EQ(item.Title, c.title);
    EXPECT_EQ(item.lockdis, c.lockdis);
    EXPECT_EQ(item.unlockdis, c.unlockdis);
    // The analytics name and the other fields do not depend on the language.
    EXPECT_EQ(item.TitleCN, "c6");
    EXPECT_EQ(item._id, 7);
    EXPECT_EQ(item.money, 25);
    EXPECT_EQ(item.iosID, "ios7");
    EXPECT_EQ(item.score, "s7");
    EXPECT_TRUE(item.locked);
    EXPECT_EQ(item.doneTime, "");
    EXPECT_EQ(read.error, "");
  }
}

TEST(AchievementTableLanguages, NeedOnlyTheColumnsOfTheLanguageRead) {
  // Columns 0 to 8 are just enough for Chinese, whose last text is column 8. English needs column
  // 13, so there the same row is bad.
  const std::string chineseOnly = kHeadings + "3,-,ios,s,c4,10,c6,c7,c8\n";
  EXPECT_EQ(ReadAchievementTable(chineseOnly, LType::chinese).catalogue.size(), 1u);
  AchievementTableRead english = ReadAchievementTable(chineseOnly, LType::english);
  EXPECT_TRUE(english.catalogue.empty());
  EXPECT_NE(english.error.find("line 2"), std::string::npos) << english.error;
}

TEST(AchievementTableReading, KeepsTableOrderAndStopsAtTheFirstEmptyLine) {
  // substr(1) drops the 7, so the rows carry the ids 9, 1 and 5. The 9 ahead of the 1 shows that
  // nothing is sorted.
  const std::string text = kHeadings + "9" + kRow.substr(1) + "\n" + "1" + kRow.substr(1) + "\n\n" +
                           "5" + kRow.substr(1) + "\n";
  AchievementTableRead read = ReadAchievementTable(text, LType::english);
  ASSERT_EQ(read.catalogue.size(), 2u);
  EXPECT_EQ(read.catalogue.begin()->_id, 9);
  EXPECT_EQ((read.catalogue.begin() + 1)->_id, 1);
  EXPECT_FALSE(read.catalogue.Contains(5));
  EXPECT_EQ(read.error, "");
}

TEST(AchievementTableReading, LoadsNothingFromFewerThanThreeLines) {
  for (const char* text : {"", "only a heading", "heading\n" /* two lines, the second empty */}) {
    AchievementTableRead read = ReadAchievementTable(text, LType::english);
    EXPECT_TRUE(read.catalogue.empty()) << text;
    EXPECT_EQ(read.error, "") << text;
  }
}

TEST(AchievementTableReading, ReadsWindowsLineEndsAsATrailingSpace) {
  const std::string text = "achievements\r\nid\r\n" + kRow + "\r\n";
  AchievementTableRead read = ReadAchievementTable(text, LType::english);
  ASSERT_EQ(read.catalogue.size(), 1u);
  // The carriage return becomes a space that stays in the last column, which for English is the
  // locked text.
  EXPECT_EQ(read.catalogue.begin()->lockdis, "c13 ");
  EXPECT_EQ(read.error, "");
}

TEST(AchievementTableReading, TakesABlankWindowsLineForABadRowNotTheEnd) {
  // The blank line still holds a carriage return, read as one space, so it is a row of one column
  // and not an empty line.
  const std::string text = "achievements\r\nid\r\n" + kRow + "\r\n\r\n" + "2" + kRow.substr(1);
  AchievementTableRead read = ReadAchievementTable(text, LType::english);
  EXPECT_EQ(read.catalogue.size(), 1u);
  EXPECT_NE(read.error.find("line 3: needs 14 columns, has 1"), std::string::npos) << read.error;
}

TEST(AchievementTableReading, StopsAtABadRowAndKeepsTheRowsBeforeIt) {
  struct Case {
    const char* name;
    std::string badRow;
    const char* errorPart;
  };
  const Case cases[] = {
      {"id not a number", "x" + kRow.substr(1), "id \"x\""},
      {"reward not a number", "8,-,ios,s,c4,lots,c6,c7,c8,c9,c10,c11,c12,c13", "reward \"lots\""},
      {"too few columns", "8,-,ios,s,c4,5,c6,c7,c8,c9,c10,c11,c12", "needs 14 columns, has 13"},
      {"id seen before", kRow, "the id 7 twice"},
  };
  for (const Case& c : cases) {
    // The bad row stands between a good 7 and a good 2: the 7 must survive and the 2 must not be
    // reached.
    const std::string text = kHeadings + kRow + "\n" + c.badRow + "\n" + "2" + kRow.substr(1);
    AchievementTableRead read = ReadAchievementTable(text, LType::english);
    EXPECT_EQ(read.catalogue.size(), 1u) << c.name;
    EXPECT_TRUE(read.catalogue.Contains(7)) << c.name;
    EXPECT_FALSE(read.catalogue.Contains(2)) << c.name;
    EXPECT_NE(read.error.find("line 3"), std::string::npos) << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << c.name << ": " << read.error;
  }
}

}  // namespace
