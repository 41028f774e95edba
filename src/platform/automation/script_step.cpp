/*
 * Turns the text of an input script into checked steps. ParseScript splits it into lines and hands
 * each step line to ParseScriptStep, which parses the JSON and lets Read choose the step kind from
 * the single key. Small readers check the value's shape and range and throw BadStep, whose text
 * ParseScriptStep returns. Errors are collected instead of ending the parse, so one pass reports
 * every bad line.
 */
#include "platform/automation/script_step.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace pf {
namespace {

using nlohmann::json;

// Thrown inside the parser only; turned into the error text of the line.
struct BadStep {
  // Owns its text, because the message built in Point is a local string that is gone by the time
  // the error is caught.
  std::string what;
};

double FiniteNumber(const json& j, const char* what) {
  // The type is tested first because get throws nlohmann's own exception for a string or an
  // object, and ParseScriptStep catches only BadStep.
  if (!j.is_number() || !std::isfinite(j.get<double>())) throw BadStep{what};
  return j.get<double>();
}

double Seconds(const json& j, const char* what) {
  double s = FiniteNumber(j, what);
  if (s < 0) throw BadStep{what};
  return s;
}

Vec2 Point(const json& j, const char* key) {
  std::string what = std::string(key) + " takes [x, y] in window pixels";
  if (!j.is_array() || j.size() != 2) throw BadStep{what};
  return {static_cast<float>(FiniteNumber(j[0], what.c_str())),
          static_cast<float>(FiniteNumber(j[1], what.c_str()))};
}

// The same limits as the --window option.
Vec2 WindowSize(const json& j) {
  const char* what = "resize takes [w, h], whole pixels from 100 to 8192";
  // A number written as 800.0 is a float to the JSON library, so it is refused although it is
  // whole.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
    throw BadStep{what};
  // Read in 64 bits so that 4294967496 is refused as too large; in 32 bits it would wrap to 200
  // and pass.
  const auto w = j[0].get<std::int64_t>(), h = j[1].get<std::int64_t>();
  if (w < 100 || h < 100 || w > 8192 || h > 8192) throw BadStep{what};
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Text(const json& j, const char* key, bool mayBeEmpty) {
  if (!j.is_string() || (!mayBeEmpty && j.get<std::string>().empty()))
    throw BadStep{std::string(key) + " takes a text"};
  return j.get<std::string>();
}

Key KeyNamed(const json& j) {
  if (!j.is_string()) throw BadStep{"key takes \"Escape\", \"Enter\" or \"Backspace\""};
  std::string name = j.get<std::string>();
  if (name == "Escape") return Key::Escape;
  if (name == "Enter") return Key::Enter;
  if (name == "Backspace") return Key::Backspace;
  throw BadStep{"unknown key \"" + name + "\" (known: Escape, Enter, Backspace)"};
}

void ReadWheel(const json& j, ScriptStep& step) {
  const char* shape = "wheel takes [x, y, notches] in window pixels and wheel notches";
  if (!j.is_array() || j.size() != 3) throw BadStep{shape};
  step.from = {static_cast<float>(FiniteNumber(j[0], shape)),
               static_cast<float>(FiniteNumber(j[1], shape))};
  step.notches = FiniteNumber(j[2], shape);
}

void ReadDrag(const json& j, ScriptStep& step) {
  const char* shape = "drag takes {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}";
  // A size of 3 with all three names present leaves no room for a misspelt or extra key. The check
  // must also come before the lookups below, since operator[] on a const json requires the key to
  // exist.
  if (!j.is_object() || j.size() != 3 || !j.contains("from") || !j.contains("to") ||
      !j.contains("seconds"))
    throw BadStep{shape};
  step.from = Point(j["from"], "drag from");
  step.to = Point(j["to"], "drag to");
  step.seconds = Seconds(j["seconds"], "drag seconds must be a number of seconds, 0 or more");
}

// Sets the fields that the kind uses and leaves the others at their defaults.
ScriptStep Read(const std::string& key, const json& value) {
  ScriptStep step;
  if (key == "wait") {
    step.kind = ScriptStepKind::Wait;
    step.seconds = Seconds(value, "wait takes a number of seconds, 0 or more");
  } else if (key == "frames") {
    step.kind = ScriptStepKind::Frames;
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
      throw BadStep{"frames takes a whole number, 0 or more"};
    step.frames = value.get<std::int64_t>();
  } else if (key == "down" || key == "move" || key == "up") {
    step.kind = key == "down"   ? ScriptStepKind::Down
                : key == "move" ? ScriptStepKind::Move
                                : ScriptStepKind::Up;
    step.from = Point(value, key.c_str());
  } else if (key == "drag") {
    step.kind = ScriptStepKind::Drag;
    ReadDrag(value, step);
  } else if (key == "wheel") {
    step.kind = ScriptStepKind::Wheel;
    ReadWheel(value, step);
  } else if (key == "tap") {
    step.kind = ScriptStepKind::Tap;
    step.text = Text(value, "tap", false);
  } else if (key == "key") {
    step.kind = ScriptStepKind::Key;
    step.key = KeyNamed(value);
  } else if (key == "text") {
    step.kind = ScriptStepKind::Text;
    step.text = Text(value, "text", true);
  } else if (key == "screenshot" || key == "dump") {
    step.kind = key == "dump" ? ScriptStepKind::Dump : ScriptStepKind::Screenshot;
    step.text = Text(value, key.c_str(), false);
  } else if (key == "resize") {
    step.kind = ScriptStepKind::Resize;
    step.to = WindowSize(value);
  } else if (key == "quit") {
    // The comparison is between JSON values, so the number 1 and the text "true" are refused.
    if (value != true) throw BadStep{"quit takes true"};
    step.kind = ScriptStepKind::Quit;
  } else {
    throw BadStep{"unknown step \"" + key + "\""};
  }
  return step;
}

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n";
  std::size_t first = s.find_first_not_of(kBlank);
  // A blank line stops here; going on would pass npos to substr as the offset, and it would throw.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::string ScriptStep::Describe(std::string_view what) const {
  return file + ":" + std::to_string(line) + ": " + std::string(what) + ": " + source;
}

std::variant<ScriptStep, std::string> ParseScriptStep(std::string_view text) {
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::string("not a JSON object");
  if (!j.is_object() || j.size() != 1)
    return std::string("a step is a JSON object with exactly one key");
  try {
    return Read(j.begin().key(), j.begin().value());
  } catch (const BadStep& bad) {
    return bad.what;
  }
}

ParsedScript ParseScript(std::string_view text, std::string_view fileName) {
  ParsedScript script;
  int lineNumber = 0;
  // For "a\nb", of size 3, the lines start at 0 and 2, and the next start, 4, ends the loop. A
  // text ending in a newline gives one last empty line, which is skipped.
  for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    // The loop header advances lineNumber, so skipped lines count too and the reported numbers
    // match the file.
    if (line.empty() || line.front() == '#') continue;
    auto parsed = ParseScriptStep(line);
    std::string where = std::string(fileName) + ":" + std::to_string(lineNumber + 1) + ": ";
    if (auto* error = std::get_if<std::string>(&parsed)) {
      script.errors.push_back(where + *error + ": " + std::string(line));
      continue;
    }
    ScriptStep step = std::get<ScriptStep>(std::move(parsed));
    step.file = std::string(fileName);
    step.line = lineNumber + 1;
    // line is a view into the caller's text, so the step keeps a copy that can outlive it.
    step.source = std::string(line);
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace pf
