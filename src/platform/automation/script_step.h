#pragma once
// One step of an input script (JSON Lines, one step per line) and the parser
// that checks a whole script before anything runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace pf {

enum class ScriptStepKind {
  Wait,        // {"wait": seconds} of real frame time
  Frames,      // {"frames": n}
  Down,        // {"down": [x, y]}
  Move,        // {"move": [x, y]}
  Up,          // {"up": [x, y]}
  Drag,        // {"drag": {"from": [x, y], "to": [x, y], "seconds": s}}
  Tap,         // {"tap": "NAME"}
  Key,         // {"key": "Escape" | "Enter" | "Backspace"}
  Wheel,       // {"wheel": [x, y, dy]}: dy notches at (x, y); dy > 0 moves the content up
  Text,        // {"text": "12"}
  Screenshot,  // {"screenshot": "FILE"}
  Dump,        // {"dump": "FILE"}
  Resize,      // {"resize": [w, h]}: the window (or the headless frame) in pixels
  Quit,        // {"quit": true}
};

// Coordinates are window pixels from the top-left corner, as in a screenshot.
struct ScriptStep {
  ScriptStepKind kind = ScriptStepKind::Frames;
  double seconds = 0;       // Wait, Drag
  std::int64_t frames = 0;  // Frames
  Vec2 from;                // Down, Move, Up, Drag, Wheel
  double notches = 0;       // Wheel
  Vec2 to;                  // Drag; Resize (the new size)
  std::string text;         // Tap (the widget's name), Text, Screenshot and Dump (the file)
  Key key = Key::Escape;    // Key
  // Where it was written, for error lines.
  std::string file;
  int line = 0;
  std::string source;

  // "file:line: " followed by what, and the step as written.
  std::string Describe(std::string_view what) const;
};

// A step from one line's JSON text, or why it is not one.
std::variant<ScriptStep, std::string> ParseScriptStep(std::string_view json);

struct ParsedScript {
  std::vector<ScriptStep> steps;
  // "file:line: what: the line" for every line that is not a step.
  std::vector<std::string> errors;
};

// Empty lines and lines starting with "#" are skipped.
ParsedScript ParseScript(std::string_view text, std::string_view fileName);

}  // namespace pf
