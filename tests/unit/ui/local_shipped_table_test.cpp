// The localisation table the game ships: it must read without a fault and
// give every key a real text in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "ui/local_table.h"

namespace {

// The path is joined by literal concatenation, so BV_ASSETS_DIR has to expand to a string literal.
const std::string kTableFile = BV_ASSETS_DIR "/Localization/localization.csv";
const std::string kBallTableFile = BV_ASSETS_DIR "/Data/balls.csv";
constexpr LType kLanguages[] = {LType::english, LType::chinese, LType::chinesetraditional};

// Reads in binary mode so that carriage returns reach the tests unchanged on every platform. A
// file that can't be opened gives an empty string, which is why callers check for that first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  // getline yields no field after a final separator, so the empty last one is added by hand:
  // "a,b," gives "a", "b" and "". An empty string gives no parts.
  if (!s.empty() && s.back() == separator) parts.emplace_back();
  return parts;
}

// The UTF-8 characters of text that are also in characters.
std::string Shared(std::string_view text, std::string_view characters) {
  // Walks the text one whole character at a time, taking the length from the lead byte: 0xE9 in 開
  // means three bytes. A character that occurs twice is also returned twice.
  std::string found;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    std::string_view character = text.substr(i, length);
    // Single bytes are skipped, so ASCII never counts as shared. Searching by bytes is enough,
    // since a complete UTF-8 character can't match in the middle of another.
    if (length > 1 && characters.find(character) != std::string_view::npos) found += character;
    i += length;
  }
  return found;
}

class ShippedLocalTable : public ::testing::Test {
 protected:
  ShippedLocalTable() : text_(ReadFile(kTableFile)) {
    // Captures just the lines logged by this one read. Whatever is above Info level is kept for
    // the tests to judge.
    pf::LogCapture log;
    dic_ = ReadLocalTable(text_);
    for (const pf::LogLine& line : log.lines())
      if (line.level != pf::LogLevel::Info) readProblems_.push_back(line.text);
  }

  // The entry lines of the file as written, from line 4 on.
  std::vector<std::string> EntryLines() const {
    std::vector<std::string> lines = Split(text_, '\n');
    // Without this guard, begin() + 4 could point past the end of a short or unreadable file.
    if (lines.size() <= 4) return {};
    // Only empty lines at the end are dropped afterwards. One between entries stays in the list
    // and fails the column count.
    std::vector<std::string> entries(lines.begin() + 4, lines.end());
    while (!entries.empty() && entries.back().empty()) entries.pop_back();
    return entries;
  }

  std::string text_;
  LocalDictionary dic_;
  std::vector<std::string> readProblems_;
};

}  // namespace

TEST_F(ShippedLocalTable, ReadsWithoutAFaultOrARepeatedKey) {
  ASSERT_FALSE(text_.empty()) << kTableFile;
  // Comparing whole vectors makes a failure print the captured lines, not just how many there
  // were.
  EXPECT_EQ(readProblems_, std::vector<std::string>{});
  for (LType language : kLanguages) EXPECT_TRUE(dic_.contains(language)) << LTypeName(language);
}

// A comma inside a text would shift the later languages into the wrong
// columns without any fault being reported.
TEST_F(ShippedLocalTable, HasExactlyFiveColumnsOnEveryEntryLine) {
  std::vector<std::string> entries = EntryLines();
  ASSERT_FALSE(entries.empty());
  for (const std::string& line : entries) {
    // The reader turns a carriage return into a space, which would end up at the end of the last
    // language's text.
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    std::vector<std::string> cells = Split(line, ',');
    // Five cells are the note, the key and three languages. ASSERT, because the next lines index
    // into cells.
    ASSERT_EQ(cells.size(), 5u) << line;
    // The reader skips a row with a blank note or key without a fault, so its text would just be
    // missing in the game.
    EXPECT_FALSE(cells[0].empty()) << line;
    EXPECT_FALSE(cells[1].empty()) << line;
  }
}

TEST_F(ShippedLocalTable, GivesEveryKeyANonEmptyTrimmedTextInAllThreeLanguages) {
  const LocalTexts& english = dic_[LType::english];
  // Catches rows that were skipped or repeated: two lines with the keys Start and START would
  // leave one entry.
  EXPECT_EQ(english.size(), EntryLines().size());
  for (const auto& [key, _] : english) {
    for (LType language : kLanguages) {
      auto found = dic_[language].find(key);
      // Has to stop the test here, because found is dereferenced next.
      ASSERT_NE(found, dic_[language].end()) << key << " in " << LTypeName(language);
      const std::string& text = found->second;
      EXPECT_FALSE(text.empty()) << key << " in " << LTypeName(language);
      // The empty check comes first because front() and back() are undefined on an empty string.
      EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' '))
          << key << " in " << LTypeName(language) << ": \"" << text << "\"";
    }
  }
}

TEST_F(ShippedLocalTable, HoldsEveryKeyTheCodeAsksFor) {
  const char* keys[] = {"Achievementdone",
                        "moveskip",
                        "movemoney",
                        "downfire",
                        "upfire",
                        "GetMoneyvedio",
                        "noadstosee",
                        "Own",
                        "Used",
                        "slidedown0",
                        "slidedown1",
                        "slidedown2",
                        "slidedownyoulose0",
                        "slidedownyoulose1",
                        "slidedownyoulose2"};
  // The dictionary stores lower-cased keys, so "GetMoneyvedio" must be looked up as
  // "getmoneyvedio".
  for (const char* key : keys)
    EXPECT_TRUE(dic_[LType::english].contains(NormaliseLocalKey(key))) << key;
}

// The shop shows each kind's name and description keys and "sale" + its
// sale level through the table.
TEST_F(ShippedLocalTable, HoldsTheNameDescriptionAndSaleKeysOfEveryBallKind) {
  std::string balls = ReadFile(kBallTableFile);
  ASSERT_FALSE(balls.empty()) << kBallTableFile;
  // Carriage returns and spaces go before splitting, so that they don't become part of a key or of
  // the sale level.
  std::erase(balls, '\r');
  std::erase(balls, ' ');
  std::vector<std::string> lines = Split(balls, '\n');
  int kinds = 0;
  // Kinds are read from the fourth line on; the three lines above it are passed over.
  for (std::size_t line = 3; line < lines.size(); ++line) {
    std::vector<std::string> fields = Split(lines[line], ',');
    // Field 9 is the last one used, so shorter lines, blank ones included, are not taken as a
    // kind.
    if (fields.size() < 10) continue;
    ++kinds;
    const LocalTexts& english = dic_[LType::english];
    EXPECT_TRUE(english.contains(NormaliseLocalKey(fields[3]))) << fields[3];
    EXPECT_TRUE(english.contains(NormaliseLocalKey(fields[5]))) << fields[5];
    // A level of 0 needs no key, while a level of 2 needs "sale2". The prefix is lower case
    // already, so this key isn't normalised.
    if (std::stoi(fields[9]) > 0) {
      EXPECT_TRUE(english.contains("sale" + fields[9])) << fields[9];
    }
  }
  // Without this the test would pass when no line had enough fields and nothing was checked.
  EXPECT_GT(kinds, 0);
}

// Catches a text pasted into the wrong Chinese column: each character below
// is written differently in the other script.
TEST_F(ShippedLocalTable, WritesEachChineseColumnInItsOwnScript) {
  // The two lists pair up by position, 设 with 設 and 币 with 幣. Characters written alike in both
  // scripts, such as those of 返回, must stay out, or correct texts would fail.
  constexpr std::string_view kSimplifiedOnly =
      "设币继续戏视频击开关获级时间这们说买卖为发录乐长门见过还进动热数让砖块别线会没暂请详评奖锁观"
      "拥钻灵缝炽颗无齐欢带号凉贴条纹满闪银云棱镜余烬柠";
  constexpr std::string_view kTraditionalOnly =
      "設幣繼續戲視頻擊開關獲級時間這們說買賣為發錄樂長門見過還進動熱數讓磚塊別線會沒暫請詳評獎鎖觀"
      "擁鑽靈縫熾顆無齊歡帶號涼貼條紋滿閃銀雲稜鏡餘燼檸";
  // 開始 in this column would give "開", so the failure shows the exact characters that are out of
  // place.
  for (const auto& [key, text] : dic_[LType::chinese])
    EXPECT_EQ(Shared(text, kTraditionalOnly), "") << key << ": " << text;
  for (const auto& [key, text] : dic_[LType::chinesetraditional])
    EXPECT_EQ(Shared(text, kSimplifiedOnly), "") << key << ": " << text;
}
