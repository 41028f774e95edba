#pragma once
// Input for the game: the primary pointer (left mouse button or first touch),
// a few keys and typed text. Positions are window pixels with y upward
// (origin at the lower-left corner), as the game's screen maths expects.
//
// Hosts (the desktop window, the script runner) feed raw events into the
// InputSystem; it applies them at the start of the next frame, at most one
// press or release per frame, so that a press and a release that arrive
// together are still seen as two frames.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace pf {

enum class Key { Escape, Enter, Backspace };

// --- what the game reads (valid during the frame) ---
// A claimed press (see InputSystem::SetPointerClaim) and its release are not
// seen here: these three read as if the pointer were up.
bool PointerWentDown();  // pressed this frame
bool PointerWentUp();    // released this frame
bool PointerHeld();
Vec2 PointerPosition();
bool KeyWentDown(Key key);
// Mouse-wheel and touchpad scrolling this frame, in wheel notches (a
// touchpad gives fractions), toward the far end of the content: y > 0 moves
// the content up (shows what lies below), x > 0 moves it left. Applies at
// PointerPosition().
Vec2 WheelScrolled();
// Text typed this frame (UTF-8), for text fields.
const std::string& TypedText();
// The window's drawable size in pixels.
Vec2 ScreenSize();

class InputSystem : public EngineSystem {
 public:
  // --- what hosts feed (window pixels, y upward) ---
  void QueuePointerDown(Vec2 position);
  void QueuePointerMove(Vec2 position);
  void QueuePointerUp(Vec2 position);
  void QueueKey(Key key);
  // Notches as WheelScrolled() counts them; several in one frame add up.
  void QueueWheel(Vec2 notches);
  void QueueText(std::string utf8);
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

  // Something drawn over the game (an ad of the services plug-in) may take
  // presses, so that a tap on it never reaches the game: a press for which
  // the claim answers true belongs to the claimer up to and including its
  // release, and the claimer reads the fields below. One claim (nullptr
  // clears); like the render system's drawers it lives beside any input
  // system, so it can be set before the host has made one.
  static void SetPointerClaim(std::function<bool(Vec2 pressPosition)> claim);

  void BeginFrame() override;

  // The frame's state (read through the free functions above).
  bool wentDown = false;
  bool wentUp = false;
  bool held = false;
  Vec2 position;
  bool pointerClaimed = false;  // the current (or just released) press is the claimer's
  std::vector<Key> keys;
  Vec2 wheel;
  std::string text;
  Vec2 screenSize() const { return screenSize_; }

 private:
  enum class EventKind { Down, Move, Up, Key, Wheel, Text };
  struct Event {
    EventKind kind;
    Vec2 position;  // Wheel: the notches
    Key key = Key::Escape;
    std::string text;
  };
  std::deque<Event> queue_;
  Vec2 screenSize_{540, 960};
};

}  // namespace pf
