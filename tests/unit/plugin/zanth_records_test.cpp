// What the plug-in keeps under <data-dir>/services/: analytics events,
// shared pictures, scores, and the answers to the review prompt and likes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "unit/plugin/plugin_test_env.h"

namespace plugin_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Strings = std::vector<std::string>;
using zanth::CenterOf;
using zanth::OverlayKind;

// A missing file gives an empty list, so a size check fails cleanly. The line break at the end of
// the file adds no empty entry, while a last line without one still counts.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The placeholder makes a missing file show up as a readable mismatch in a comparison instead of
// passing for an empty file.
std::string ReadAll(const fs::path& file) { return pf::ReadTextFile(file).value_or("(missing)"); }

// The plug-in is installed with default settings before each test body runs, so the tests begin
// directly with their calls.
class ZanthRecords : public PluginTest {
 protected:
  ZanthRecords() { Install(); }
  fs::path Events() const { return ServicesDir() / "events.jsonl"; }
  fs::path Picture(const std::string& name, const std::string& bytes) const {
    const fs::path file = dataDir() / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

TEST_F(ZanthRecords, EachEventIsOneLineWithItsTimeAndItsExactText) {
  // The quote, backslash, tab and line break need escaping in JSON. The last two entries check
  // that "strNull" and an empty text are recorded as they are, not skipped.
  const Strings texts = {"启动游戏时游戏状态：Start",
                         "打开界面:v_Relife",
                         "ad：奖励视屏",
                         "quote \" backslash \\ tab \t line\nbreak",
                         "strNull",
                         ""};
  // Stamped by the engine's clock, so a run on a set clock writes set times.
  pf::FakeClockScope clock({2026, 12, 25, 10, 0, 0, 0});
  const std::int64_t start = pf::UtcEpochMillis();
  for (const std::string& text : texts) {
    Call("EventStatic", text);
    // Moves the set clock by 250 ms after each call, so the event with index 2 must carry start +
    // 500.
    pf::AdvanceFakeClock(0.25);
  }

  const Strings lines = Lines(Events());
  // Equal counts prove that the line break inside the fourth text was escaped; written raw, it
  // would split that event over two lines.
  ASSERT_EQ(lines.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Json line = Json::parse(lines[i]);
    EXPECT_EQ(line.size(), 2u);
    EXPECT_EQ(line.at("event"), texts[i]);
    EXPECT_EQ(line.at("t").get<std::int64_t>(), start + 250 * static_cast<std::int64_t>(i));
  }
  // Chinese is written as UTF-8, not as \u escapes, with the time first.
  EXPECT_EQ(lines[0].find("{\"t\":"), 0u);
  EXPECT_NE(lines[0].find("\"event\":\"启动游戏时游戏状态：Start\"}"), std::string::npos);
}

TEST_F(ZanthRecords, EventsAreAppendedToWhatIsThere) {
  Call("EventStatic", "first");
  Call("EventStatic", "second");
  ASSERT_EQ(Lines(Events()).size(), 2u);
  EXPECT_EQ(Json::parse(Lines(Events())[1]).at("event"), "second");
}

// The broken line stays as it is and the new event starts on a line of its own: one good line, one
// cut short and the new one make three. Appending directly would have glued the event to the
// broken text and lost both.
TEST_F(ZanthRecords, ALineLeftUnfinishedDoesNotSwallowTheNextEvent) {
  fs::create_directories(ServicesDir());
  std::ofstream(Events(), std::ios::binary) << "{\"t\":1,\"event\":\"ok\"}\n{\"t\":2,\"ev";
  Call("EventStatic", "after the crash");
  const Strings lines = Lines(Events());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Json::parse(lines[2]).at("event"), "after the crash");
}

TEST_F(ZanthRecords, TextThatIsNotUtf8StillMakesAValidLine) {
  Call("EventStatic", std::string("bad \xff byte"));
  const Strings lines = Lines(Events());
  ASSERT_EQ(lines.size(), 1u);
  // The byte 0xFF never occurs in UTF-8. It is expected back as EF BF BD, the encoding of U+FFFD,
  // the replacement character, with the text around it intact.
  EXPECT_EQ(Json::parse(lines[0]).at("event"), "bad \xEF\xBF\xBD byte");
}

TEST_F(ZanthRecords, ASharedPictureIsCopiedAndAnsweredAtTheNextFrame) {
  const fs::path source = Picture("share.jpg", "jpeg bytes");
  // The doubled slash is deliberate: the copy must still be named share.jpg.
  Call("Share", (dataDir().string() + "//share.jpg"));
  EXPECT_EQ(AnswerTexts(), Strings{});
  Step(2);
  EXPECT_EQ(AnswerTexts(), Strings{"Share|1"});
  EXPECT_EQ(ReadAll(ServicesDir() / "shared" / "share.jpg"), "jpeg bytes");
}

// The file does not exist yet when Share is called, so neither the check nor the copy may happen
// inside the call.
TEST_F(ZanthRecords, APictureWrittenLaterInTheSameFrameIsStillShared) {
  Call("Share", (dataDir() / "late.jpg").string());
  Picture("late.jpg", "made after the call");
  Step(2);
  EXPECT_EQ(AnswerTexts(), Strings{"Share|1"});
  EXPECT_EQ(ReadAll(ServicesDir() / "shared" / "late.jpg"), "made after the call");
}

TEST_F(ZanthRecords, ASharedPictureReplacesAnEarlierCopyOfTheSameName) {
  Call("Share", Picture("share.jpg", "old").string());
  // Lets the first copy be made before the source is overwritten. Without this frame both shares
  // could read "new" and nothing would be replaced.
  Step();
  Call("Share", Picture("share.jpg", "new").string());
  Step(2);
  EXPECT_EQ(AnswerTexts(), (Strings{"Share|1", "Share|1"}));
  EXPECT_EQ(ReadAll(ServicesDir() / "shared" / "share.jpg"), "new");
}

TEST_F(ZanthRecords, OnlyARegularFileIsShared) {
  fs::create_directories(dataDir() / "folder.jpg");
  const fs::path fifo = dataDir() / "pipe.jpg";
  // Opening a pipe for reading blocks until someone writes to it, so a plug-in that opened this
  // file before checking its type would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Strings sources = {"strNull",
                           "",
                           (dataDir() / "missing.jpg").string(),
                           (dataDir() / "folder.jpg").string(),
                           fifo.string(),
                           dataDir().string() + "/"};
  for (const std::string& source : sources) Call("Share", source);
  Step(2);
  // One refusal for each source, six in all, so a bad path is still answered and not dropped.
  EXPECT_EQ(AnswerTexts(), Strings(sources.size(), "Share|0"));
  // Refused shares must not even create the folder.
  EXPECT_FALSE(fs::exists(ServicesDir() / "shared"));
}

// Higher is better: 40 after 57 changes nothing, 63 replaces 57, and another identifier has a
// record of its own.
TEST_F(ZanthRecords, ALeaderboardKeepsTheBestScoreAndShowsIt) {
  Call("LeaderboardsScore", "trandle_00", "57");
  Call("LeaderboardsScore", "trandle_00", "40");
  Call("LeaderboardsScore", "trandle_00", "63");
  Call("LeaderboardsScore", "weekly", "7");
  EXPECT_EQ(Json::parse(ReadAll(ServicesDir() / "leaderboard.json")),
            Json({{"trandle_00", 63}, {"weekly", 7}}));

  Call("GameCenter");
  ASSERT_EQ(Showing(), OverlayKind::Leaderboard);
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Overlays().current()->rows, (Rows{{"trandle_00", "63"}, {"weekly", "7"}}));
  Tap(CenterOf(Layout().closeButton));
  EXPECT_EQ(Showing(), std::nullopt);
  EXPECT_EQ(AnswerTexts(), Strings{});
}

TEST_F(ZanthRecords, AchievementsKeepTheirFurthestProgressAndShowIt) {
  Call("AchievementsScore", "ach.first_blood", "100");
  Call("AchievementsScore", "ach.half", "50.5");
  // A lower value arriving late must not undo progress, so 50.5 stays, fraction included.
  Call("AchievementsScore", "ach.half", "20");
  EXPECT_EQ(Json::parse(ReadAll(ServicesDir() / "achievements.json")),
            Json({{"ach.first_blood", 100}, {"ach.half", 50.5}}));
  Call("Achievements");
  ASSERT_EQ(Showing(), OverlayKind::Achievements);
  EXPECT_EQ(Overlays().current()->rows.size(), 2u);
  Tap(CenterOf(Layout().closeButton));
  EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(ZanthRecords, ScoresThatAreNotNumbersOrHaveNoIdentifierAreRefused) {
  Call("LeaderboardsScore", "trandle_00", "12");
  const std::string kept = ReadAll(ServicesDir() / "leaderboard.json");
  // The first element spells out std::pair to give the list its type; the bare braces after it
  // convert to that. "99 " checks that the whole text has to be a number, "nan" that the number
  // can be compared, and "1e400" that it fits a double.
  for (auto [id, score] : {std::pair{"trandle_00", "abc"},
                           {"trandle_00", ""},
                           {"trandle_00", "strNull"},
                           {"trandle_00", "99 "},
                           {"trandle_00", "nan"},
                           {"trandle_00", "1e400"},
                           {"strNull", "99"},
                           {"", "99"}}) {
    Call("LeaderboardsScore", id, score);
  }
  EXPECT_EQ(ReadAll(ServicesDir() / "leaderboard.json"), kept);
  // Six of the eight calls have a bad score and log this message; the last two fail on the
  // identifier and are not counted here.
  EXPECT_EQ(log().Count("ZanthPlugin: score"), 6);
}

// The unreadable text survives under the .corrupt name, and the new score starts a fresh book that
// holds only itself.
TEST_F(ZanthRecords, AnUnreadableScoreBookIsMovedAsideNotOverwritten) {
  fs::create_directories(ServicesDir());
  std::ofstream(ServicesDir() / "leaderboard.json") << "{ not json";
  Call("LeaderboardsScore", "trandle_00", "5");
  EXPECT_EQ(ReadAll(ServicesDir() / "leaderboard.json.corrupt"), "{ not json");
  EXPECT_EQ(Json::parse(ReadAll(ServicesDir() / "leaderboard.json")), Json({{"trandle_00", 5}}));
  EXPECT_TRUE(log().Contains(pf::LogLevel::Error, "not a score book"));
}

// No score was ever sent, so there is no book to read: the list must open with no rows instead of
// staying shut.
TEST_F(ZanthRecords, AnEmptyLeaderboardStillOpens) {
  Call("GameCenter");
  ASSERT_EQ(Showing(), OverlayKind::Leaderboard);
  EXPECT_TRUE(Overlays().current()->rows.empty());
}

class ZanthReviewPrompt : public ZanthRecords,
                          public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ZanthReviewPrompt, RecordsTheButtonTapped) {
  const auto [choice, rate] = GetParam();
  Call("Guide");
  ASSERT_EQ(Showing(), OverlayKind::Review);
  // Taps the spot where other overlays have their close control, to show that the prompt cannot be
  // dismissed without an answer.
  Tap(CenterOf(Layout().closeButton));  // the prompt has no close control
  EXPECT_EQ(Showing(), OverlayKind::Review);
  Tap(CenterOf(rate ? Layout().reviewRate : Layout().reviewLater));
  EXPECT_EQ(Showing(), std::nullopt);
  const Strings lines = Lines(ServicesDir() / "review.jsonl");
  // Exactly one line: the earlier tap that missed the buttons must not have been recorded as an
  // answer.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Json::parse(lines[0]).at("answer"), choice);
  EXPECT_EQ(AnswerTexts(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, ZanthReviewPrompt,
                         ::testing::Values(std::pair{"rate", true}, std::pair{"later", false}));

TEST_F(ZanthRecords, AVibrationIsAnEventLineWithItsLengthAndStrengthAndNoAnswer) {
  pf::FakeClockScope clock({2026, 12, 25, 10, 0, 0, 0});
  Call("EventStatic", "before");
  // The set clock is not advanced between here and the vibrations, so their stamp must match
  // exactly.
  const std::int64_t now = pf::UtcEpochMillis();
  Call("Vibrate", "15", "80");
  Call("Vibrate", "40", "255");
  const Strings lines = Lines(Events());
  ASSERT_EQ(lines.size(), 3u);
  const Json light = Json::parse(lines[1]);
  EXPECT_EQ(light.at("event"), "Vibrate");
  EXPECT_EQ(light.at("milliseconds"), 15);
  EXPECT_EQ(light.at("strength"), 80);
  EXPECT_EQ(light.at("t").get<std::int64_t>(), now);
  EXPECT_EQ(lines[2].find("{\"t\":"), 0u);
  EXPECT_NE(lines[2].find("\"event\":\"Vibrate\",\"milliseconds\":40,\"strength\":255}"),
            std::string::npos);
  Step(2);
  EXPECT_EQ(AnswerTexts(), Strings{});
  // Being recorded as an event is the normal outcome on the desktop, so it must not be logged as a
  // warning.
  EXPECT_FALSE(log().Contains(pf::LogLevel::Warning, "Vibrate"));
}

TEST_F(ZanthRecords, AVibrationThatIsNotTwoNumbersInRangeIsRefused) {
  // The pairs step just outside each range: 0 and 5001 milliseconds, 0 and 256 for the strength.
  // "15ms" and " 15" contain a number but are not one as a whole.
  const std::pair<const char*, const char*> refused[] = {
      {"strNull", "strNull"}, {"15", "strNull"}, {"0", "80"},    {"5001", "80"}, {"15", "0"},
      {"15", "256"},          {"-15", "80"},     {"15ms", "80"}, {" 15", "80"},  {"", ""}};
  for (const auto& [milliseconds, strength] : refused) Call("Vibrate", milliseconds, strength);
  // With each pair refused, the event file is never created.
  EXPECT_FALSE(std::filesystem::exists(Events()));
  EXPECT_TRUE(log().Contains(pf::LogLevel::Warning, "Vibrate(15ms, 80) ignored"));
  Call("Vibrate", "5000", "1");  // both limits are allowed
  EXPECT_EQ(Lines(Events()).size(), 1u);
}

TEST_F(ZanthRecords, EachLikeIsRecorded) {
  Call("Good");
  Call("Good");
  // Two identical calls give two lines; repeated likes are not merged.
  EXPECT_EQ(Lines(ServicesDir() / "likes.jsonl").size(), 2u);
  EXPECT_EQ(Showing(), std::nullopt);  // a notice, not something to close
}

}  // namespace
}  // namespace plugin_test
