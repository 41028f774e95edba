/*
 * Checks the script parser at two levels: one JSON line into a ScriptStep, and a whole text into a
 * ParsedScript with steps and errors. Small builder functions make the expected steps, setting the
 * fields a step kind uses and leaving the others at their defaults. Two parameterized suites feed
 * tables of good and bad lines to ParseScriptStep, which returns a variant holding either the step
 * or an error text. The ScriptFile tests then run ParseScript and look at the file name, line
 * number and source text tied to each step or error.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/automation/script_step.h"

using namespace pf;

namespace {

// Fields that a builder leaves alone keep their defaults in `expected`, so the comparison also
// catches a parser that fills a field the step has no use for.
struct GoodStepCase {
  const char* line;
  ScriptStep expected;
};

ScriptStep Step(ScriptStepKind kind) {
  ScriptStep s;
  s.kind = kind;
  return s;
}
ScriptStep Timed(ScriptStepKind kind, double seconds) {
  ScriptStep s = Step(kind);
  s.seconds = seconds;
  return s;
}
// The position goes in `from` even for steps with a single point; `to` is kept for the end of a
// drag and for the size of a resize.
ScriptStep At(ScriptStepKind kind, Vec2 p) {
  ScriptStep s = Step(kind);
  s.from = p;
  return s;
}
// Shared by tap, text, screenshot and dump, whose single string argument lands in `text` whether
// it is a widget name, typed text or a path.
ScriptStep Named(ScriptStepKind kind, std::string text) {
  ScriptStep s = Step(kind);
  s.text = std::move(text);
  return s;
}
ScriptStep Frames(std::int64_t n) {
  ScriptStep s = Step(ScriptStepKind::Frames);
  s.frames = n;
  return s;
}
ScriptStep Drag(Vec2 from, Vec2 to, double seconds) {
  ScriptStep s = Timed(ScriptStepKind::Drag, seconds);
  s.from = from;
  s.to = to;
  return s;
}
// The size is carried in `to`: {"resize": [1280, 720]} gives to = (1280, 720) and leaves `from` at
// its default.
ScriptStep Resize(Vec2 size) {
  ScriptStep s = Step(ScriptStepKind::Resize);
  s.to = size;
  return s;
}
// The first two numbers of the wheel array are the pointer position and the third is the notch
// count, so [270, 500, 2] gives from = (270, 500) and notches = 2.
ScriptStep Wheel(Vec2 at, double notches) {
  ScriptStep s = At(ScriptStepKind::Wheel, at);
  s.notches = notches;
  return s;
}
ScriptStep KeyStep(Key key) {
  ScriptStep s = Step(ScriptStepKind::Key);
  s.key = key;
  return s;
}

class EveryStepKindParses : public ::testing::TestWithParam<GoodStepCase> {};

TEST_P(EveryStepKindParses, IntoItsKindAndArguments) {
  const GoodStepCase& c = GetParam();
  auto parsed = ParseScriptStep(c.line);
  // The streamed std::get runs just when the assertion fails, and then the variant holds the error
  // text, so it does not throw on the good path.
  ASSERT_TRUE(std::holds_alternative<ScriptStep>(parsed))
      << c.line << ": " << std::get<std::string>(parsed);
  const ScriptStep& got = std::get<ScriptStep>(parsed);
  const ScriptStep& want = c.expected;
  // Compared field by field so that a failure names the field. `line`, `file` and `source` are
  // left out because a lone line has no file around it; the ScriptFile tests check them.
  EXPECT_EQ(got.kind, want.kind) << c.line;
  EXPECT_DOUBLE_EQ(got.seconds, want.seconds) << c.line;
  EXPECT_EQ(got.frames, want.frames) << c.line;
  EXPECT_EQ(got.from, want.from) << c.line;
  EXPECT_EQ(got.to, want.to) << c.line;
  EXPECT_EQ(got.text, want.text) << c.line;
  EXPECT_EQ(got.key, want.key) << c.line;
  EXPECT_DOUBLE_EQ(got.notches, want.notches) << c.line;
}

// Besides one line per kind, the table fixes the edges that must be accepted: zero seconds for
// wait and drag, pointer positions that are negative or far out, drag keys in another order,
// negative and fractional notches, and text outside ASCII. The value 20.5 is exact in a float, so
// comparing positions with == is sound.
INSTANTIATE_TEST_SUITE_P(
    Steps, EveryStepKindParses,
    ::testing::Values(
        GoodStepCase{R"({"wait": 1.5})", Timed(ScriptStepKind::Wait, 1.5)},
        GoodStepCase{R"({"wait": 0})", Timed(ScriptStepKind::Wait, 0)},
        GoodStepCase{R"({"frames": 12})", Frames(12)},
        GoodStepCase{R"({"down": [10, 20.5]})", At(ScriptStepKind::Down, {10, 20.5f})},
        GoodStepCase{R"({"move": [30, 40]})", At(ScriptStepKind::Move, {30, 40})},
        GoodStepCase{R"({"up": [-5, 2000]})", At(ScriptStepKind::Up, {-5, 2000})},
        GoodStepCase{R"({"drag": {"from": [1, 2], "to": [3, 4], "seconds": 0.25}})",
                     Drag({1, 2}, {3, 4}, 0.25)},
        GoodStepCase{R"({"drag": {"seconds": 0, "to": [3, 4], "from": [1, 2]}})",
                     Drag({1, 2}, {3, 4}, 0)},
        GoodStepCase{R"({"tap": "btnPlay"})", Named(ScriptStepKind::Tap, "btnPlay")},
        GoodStepCase{R"({"wheel": [270, 500, 2]})", Wheel({270, 500}, 2)},
        GoodStepCase{R"({"wheel": [0, 0, -0.5]})", Wheel({0, 0}, -0.5)},
        GoodStepCase{R"({"key": "Escape"})", KeyStep(Key::Escape)},
        GoodStepCase{R"({"key": "Enter"})", KeyStep(Key::Enter)},
        GoodStepCase{R"({"key": "Backspace"})", KeyStep(Key::Backspace)},
        GoodStepCase{R"({"text": "12"})", Named(ScriptStepKind::Text, "12")},
        GoodStepCase{R"({"text": "继续"})", Named(ScriptStepKind::Text, "继续")},
        GoodStepCase{R"({"screenshot": "out/a.png"})",
                     Named(ScriptStepKind::Screenshot, "out/a.png")},
        GoodStepCase{R"({"dump": "state.json"})", Named(ScriptStepKind::Dump, "state.json")},
        GoodStepCase{R"({"resize": [1280, 720]})", Resize({1280, 720})},
        GoodStepCase{R"({"quit": true})", Step(ScriptStepKind::Quit)}));

struct BadStepCase {
  const char* line;
  const char* error;  // a part of the error text
};

class BadStepsAreRefused : public ::testing::TestWithParam<BadStepCase> {};

TEST_P(BadStepsAreRefused, WithAReason) {
  const BadStepCase& c = GetParam();
  auto parsed = ParseScriptStep(c.line);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.line;
  // Looks for a part of the message, so the wording around it may change without touching the
  // table; what must stay is the step name and the reason.
  EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
      << c.line << " gave: " << std::get<std::string>(parsed);
}

// The array [1, 2] is valid JSON and so gets the "exactly one key" error, while the unclosed
// object gets "not a JSON object". Drag refuses a missing key and an extra one alike. Resize wants
// whole numbers within bounds: a width of 99 is too small and a height of 9000 too large, while
// 1280 by 720 passes in the good table.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadStepsAreRefused,
    ::testing::Values(
        BadStepCase{R"({"wait": 1)", "not a JSON object"},
        BadStepCase{R"([1, 2])", "exactly one key"}, BadStepCase{R"({})", "exactly one key"},
        BadStepCase{R"({"wait": 1, "frames": 2})", "exactly one key"},
        BadStepCase{R"({"jump": 1})", "unknown step \"jump\""},
        BadStepCase{R"({"wait": -1})", "wait takes"}, BadStepCase{R"({"wait": "1"})", "wait takes"},
        BadStepCase{R"({"frames": 1.5})", "frames takes"},
        BadStepCase{R"({"frames": -2})", "frames takes"},
        BadStepCase{R"({"down": [1]})", "down takes [x, y]"},
        BadStepCase{R"({"wheel": [1, 2]})", "wheel takes [x, y, notches]"},
        BadStepCase{R"({"wheel": [1, 2, "3"]})", "wheel takes [x, y, notches]"},
        BadStepCase{R"({"move": [1, "2"]})", "move takes [x, y]"},
        BadStepCase{R"({"up": {"x": 1, "y": 2}})", "up takes [x, y]"},
        BadStepCase{R"({"drag": {"from": [1, 2], "to": [3, 4]}})", "drag takes"},
        BadStepCase{R"({"drag": {"from": [1, 2], "to": [3], "seconds": 1}})", "drag to takes"},
        BadStepCase{R"({"drag": {"from": [1, 2], "to": [3, 4], "seconds": -1}})", "drag seconds"},
        BadStepCase{R"({"drag": {"from": [1, 2], "to": [3, 4], "seconds": 1, "x": 0}})",
                    "drag takes"},
        BadStepCase{R"({"tap": ""})", "tap takes a text"},
        BadStepCase{R"({"tap": 3})", "tap takes a text"},
        BadStepCase{R"({"key": "Tab"})", "unknown key \"Tab\""},
        BadStepCase{R"({"key": 13})", "key takes"},
        BadStepCase{R"({"text": 12})", "text takes a text"},
        BadStepCase{R"({"screenshot": ""})", "screenshot takes a text"},
        BadStepCase{R"({"dump": null})", "dump takes a text"},
        BadStepCase{R"({"resize": [1280]})", "resize takes [w, h]"},
        BadStepCase{R"({"resize": [1280.5, 720]})", "resize takes [w, h]"},
        BadStepCase{R"({"resize": [99, 720]})", "resize takes [w, h]"},
        BadStepCase{R"({"resize": [1280, 9000]})", "resize takes [w, h]"},
        BadStepCase{R"({"quit": false})", "quit takes true"}));

}  // namespace

TEST(ScriptFile, SkipsBlankAndCommentLinesAndKeepsTheLineNumbersOfTheFile) {
  ParsedScript script = ParseScript(
      "# start the game\n"
      "\n"
      "{\"frames\": 2}\r\n"
      "   \t\n"
      "  # indented comment\n"
      "  {\"tap\": \"btnPlay\"}  \n"
      "{\"quit\": true}",
      "play.jsonl");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].line, 3);
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_EQ(script.steps[2].line, 7);
  EXPECT_EQ(script.steps[1].file, "play.jsonl");
  // The blanks before and after the object are gone from `source`, which Describe puts at the end
  // of its message.
  EXPECT_EQ(script.steps[1].source, "{\"tap\": \"btnPlay\"}");
  EXPECT_EQ(script.steps[1].Describe("no such widget"),
            "play.jsonl:6: no such widget: {\"tap\": \"btnPlay\"}");
}

TEST(ScriptFile, ReportsEveryBadLineWithFileAndLine) {
  ParsedScript script = ParseScript(
      "{\"frames\": 1}\n"
      "{\"key\": \"Tab\"}\n"
      "# fine\n"
      "wait 2\n",
      "bad.jsonl");
  EXPECT_EQ(script.steps.size(), 1u);
  ASSERT_EQ(script.errors.size(), 2u);
  // rfind with position 0 can match only at the very start, so a result of 0 means the error
  // begins with this text.
  EXPECT_EQ(script.errors[0].rfind("bad.jsonl:2: unknown key \"Tab\"", 0), 0u) << script.errors[0];
  EXPECT_NE(script.errors[0].find("{\"key\": \"Tab\"}"), std::string::npos);
  EXPECT_EQ(script.errors[1].rfind("bad.jsonl:4: not a JSON object: wait 2", 0), 0u)
      << script.errors[1];
}
