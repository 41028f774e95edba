// The saved form of the achievements: reading what the store holds and
// writing it back.
#include "achievements/achievement_saved_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The empty part before the leading semicolon makes no record. The text member keeps a part whole
// but without its semicolon, the form JoinSavedRecords takes.
TEST(SavedAchievementsReading, ReadsEachRecordWithItsFlagAndDate) {
  SavedAchievements saved = ReadSavedAchievements(";1#0#3/4/2018;9#0#3/5/2018");
  ASSERT_EQ(saved.records.size(), 2u);
  EXPECT_EQ(saved.records[0].id, 1);
  EXPECT_FALSE(saved.records[0].locked);
  EXPECT_EQ(saved.records[0].doneTime, "3/4/2018");
  EXPECT_EQ(saved.records[0].text, "1#0#3/4/2018");
  EXPECT_EQ(saved.records[1].id, 9);
  EXPECT_EQ(saved.records[1].doneTime, "3/5/2018");
  EXPECT_TRUE(saved.unreadable.empty());
}

TEST(SavedAchievementsReading, SkipsEmptyPartsAndReadsOnlyExactlyOneAsLocked) {
  struct Case {
    const char* text;
    bool locked;
  };
  // The flag is compared as text, not as a number: "01" and " 1" do not count as locked. Each case
  // holds one record, and the empty parts around it are not reported as unreadable.
  const Case cases[] = {{";;4#1#;", true},
                        {"4#0#1/1/2020;", false},
                        {"4#01#", false},
                        {"4# 1#", false},
                        {"4##", false}};
  for (const Case& c : cases) {
    SavedAchievements saved = ReadSavedAchievements(c.text);
    ASSERT_EQ(saved.records.size(), 1u) << c.text;
    EXPECT_EQ(saved.records[0].id, 4) << c.text;
    EXPECT_EQ(saved.records[0].locked, c.locked) << c.text;
    EXPECT_TRUE(saved.unreadable.empty()) << c.text;
  }
  EXPECT_TRUE(ReadSavedAchievements("").records.empty());
  EXPECT_TRUE(ReadSavedAchievements(";").records.empty());
}

// A part is unreadable when its id is empty or not a number, or when a field is missing, as in
// "3#0". Such parts are kept unchanged and in order, and do not stop the record between them from
// being read.
TEST(SavedAchievementsReading, KeepsPartsItCannotReadAsTheyWere) {
  SavedAchievements saved = ReadSavedAchievements(";x#0#1/1/2020;3#0;2#0#5/6/2021;#0#");
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(saved.records[0].id, 2);
  EXPECT_EQ(saved.unreadable, (std::vector<std::string>{"x#0#1/1/2020", "3#0", "#0#"}));
}

TEST(SavedAchievementsWriting, PutsASemicolonBeforeEachRecord) {
  EXPECT_EQ(JoinSavedRecords({}), "");
  EXPECT_EQ(JoinSavedRecords({"1#0#3/4/2018", "9#0#3/5/2018"}), ";1#0#3/4/2018;9#0#3/5/2018");
}

// Exact only for text without empty or unreadable parts: ";;4#1#;" would come back as ";4#1#".
TEST(SavedAchievementsWriting, RoundTripsWhatItReads) {
  const std::string text = ";1#0#3/4/2018;12#0#12/31/2024";
  std::vector<std::string> records;
  for (const SavedAchievement& r : ReadSavedAchievements(text).records) records.push_back(r.text);
  EXPECT_EQ(JoinSavedRecords(records), text);
}

}  // namespace
