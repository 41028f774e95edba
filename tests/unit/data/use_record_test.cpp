#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/controller_data.h"

using UseRecord = std::map<std::int32_t, std::int32_t>;

TEST(BallUseRecordText, WritesKeyCommaCountSemicolonPerEntryInKeyOrder) {
  EXPECT_EQ(ControllerData::UseRecordToString({}), "");
  EXPECT_EQ(ControllerData::UseRecordToString({{7, 2}, {3, 10}}), "3,10;7,2;");
  EXPECT_EQ(ControllerData::UseRecordToString({{-1, 0}}), "-1,0;");
}

TEST(BallUseRecordText, ReadsWhatItWrites) {
  const UseRecord dic{{0, 1}, {3, 10}, {7, 2}, {2147483647, -2147483647 - 1}};
  EXPECT_EQ(ControllerData::StringToDic(ControllerData::UseRecordToString(dic)), dic);
}

TEST(BallUseRecordText, SkipsPiecesThatAreNotTwoWholeNumbers) {
  struct Case {
    const char* text;
    UseRecord expected;
  };
  const Case cases[] = {
      {"", {}},
      {"0", {}},  // no comma
      {"3,10;7,2;", {{3, 10}, {7, 2}}},
      {"3,10;7,2", {{3, 10}, {7, 2}}},  // no closing semicolon
      {"3,10,4;7,2;", {{7, 2}}},        // more than one comma
      {",5;7,2;", {{7, 2}}},            // empty key
      {"3,;7,2;", {{7, 2}}},            // empty count
      {"a,1;3,x;7,2;", {{7, 2}}},       // not numbers
      {"3,1.5;7,2;", {{7, 2}}},         // not whole
      {" 3,1;7,2 ;", {}},               // blanks are not part of a number
      {"+3,1;", {}},
      {"3,99999999999;7,2;", {{7, 2}}},  // beyond int32
      {";;3,1;;", {{3, 1}}},
      {"3,1;3,4;", {{3, 4}}},  // a repeated key keeps its last count
  };
  for (const Case& c : cases) EXPECT_EQ(ControllerData::StringToDic(c.text), c.expected) << c.text;
}
