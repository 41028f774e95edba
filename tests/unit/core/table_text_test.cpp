/*
 * Pins how table text is cut into lines and fields with the blanks removed, and which fields count
 * as integers.
 */
#include "core/table_text.h"

#include <gtest/gtest.h>

TEST(DataTableText, TrimsTheWholeTextRemovesEveryBlankAndSplitsLinesAndFields) {
  // The outer trim takes the leading line break with it, so no empty first line remains. The comma
  // that ends the second line leaves an empty third field.
  const TableLines lines = SplitTableText("  \r\n a b,c \r\n1, 2 ,\r\nlast\n\t ");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"ab", "c"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(lines[2], (std::vector<std::string>{"last"}));
}

TEST(DataTableText, TheEmptyTextIsOneLineWithOneEmptyField) {
  EXPECT_EQ(SplitTableText(" \n "), (TableLines{{""}}));
}

TEST(DataTableText, ReadsOnlyWholeSignedDecimalIntegers) {
  struct Case {
    const char* field;
    std::optional<std::int32_t> value;
  };
  // 2147483647 is the largest signed 32-bit value, so the next number up must give no value
  // instead of wrapping.
  for (const Case& c :
       {Case{"42", 42}, Case{"-7", -7}, Case{"+5", 5}, Case{"0", 0}, Case{"2147483647", 2147483647},
        Case{"", std::nullopt}, Case{"2147483648", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"12a", std::nullopt}, Case{"+-5", std::nullopt}, Case{"+", std::nullopt},
        Case{"x", std::nullopt}})
    EXPECT_EQ(ParseTableInt(c.field), c.value) << '"' << c.field << '"';
}
