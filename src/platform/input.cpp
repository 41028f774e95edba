/*
 * Turns raw events queued by hosts into the state of one frame. BeginFrame resets the one-frame
 * fields and then drains queue_ until a second press or release would fall into the same frame.
 * The free functions read that state from the current engine's InputSystem and give neutral values
 * when there is none.
 */
#include "platform/input.h"

#include <utility>

namespace pf {
namespace {

InputSystem* System() {
  return Engine::Exists() ? Engine::Current().system<InputSystem>() : nullptr;
}

// The pointer as the game sees it: absent while a claimer owns the press.
InputSystem* GamePointer() {
  InputSystem* s = System();
  return s && !s->pointerClaimed ? s : nullptr;
}

// A static inside a function, built on first use, so a claim can be set before an InputSystem
// exists.
std::function<bool(Vec2)>& PointerClaim() {
  static std::function<bool(Vec2)> claim;
  return claim;
}

}  // namespace

bool PointerWentDown() { return GamePointer() && GamePointer()->wentDown; }
bool PointerWentUp() { return GamePointer() && GamePointer()->wentUp; }
bool PointerHeld() { return GamePointer() && GamePointer()->held; }
Vec2 PointerPosition() { return System() ? System()->position : Vec2{}; }

bool KeyWentDown(Key key) {
  if (!System()) return false;
  for (Key k : System()->keys)
    if (k == key) return true;
  return false;
}

Vec2 WheelScrolled() { return System() ? System()->wheel : Vec2{}; }

// Returns a reference to the live text, which the next BeginFrame clears; copy it to keep it
// longer.
const std::string& TypedText() {
  static const std::string kNone;
  return System() ? System()->text : kNone;
}

Vec2 ScreenSize() { return System() ? System()->screenSize() : Vec2{540, 960}; }

void InputSystem::QueuePointerDown(Vec2 p) { queue_.push_back({EventKind::Down, p}); }
void InputSystem::QueuePointerMove(Vec2 p) { queue_.push_back({EventKind::Move, p}); }
void InputSystem::QueuePointerUp(Vec2 p) { queue_.push_back({EventKind::Up, p}); }
void InputSystem::QueueKey(Key key) { queue_.push_back({EventKind::Key, {}, key}); }
void InputSystem::QueueWheel(Vec2 notches) { queue_.push_back({EventKind::Wheel, notches}); }
void InputSystem::QueueText(std::string utf8) {
  // Key::Escape only fills the place before text; Text events never read it.
  queue_.push_back({EventKind::Text, {}, Key::Escape, std::move(utf8)});
}

void InputSystem::SetPointerClaim(std::function<bool(Vec2)> claim) {
  PointerClaim() = std::move(claim);
}

void InputSystem::BeginFrame() {
  wentDown = wentUp = false;
  if (!held) pointerClaimed = false;  // the claimed press was released last frame
  keys.clear();
  wheel = {};
  text.clear();
  // Moves, keys, the wheel and text apply freely; a press or release ends this frame's share.
  while (!queue_.empty()) {
    Event& e = queue_.front();
    bool edge = e.kind == EventKind::Down || e.kind == EventKind::Up;
    // The event stays queued. Down, Move, Up, Down take three frames: Down and Move, then Up, then
    // the last Down.
    if (edge && (wentDown || wentUp)) break;
    switch (e.kind) {
      case EventKind::Down:
        // This leaves the switch, not the loop: the event is still popped, and the frame can still
        // take a real release.
        if (held) break;  // a second press without a release is the same press
        wentDown = held = true;
        position = e.position;
        // Asked once per accepted press; with no claim set, the press goes to the game.
        pointerClaimed = PointerClaim() && PointerClaim()(position);
        break;
      case EventKind::Up:
        // A release without a press is dropped and does not move the pointer.
        if (!held) break;
        wentUp = true;
        held = false;
        position = e.position;
        break;
      case EventKind::Move:
        position = e.position;
        break;
      case EventKind::Key:
        keys.push_back(e.key);
        break;
      case EventKind::Wheel:
        wheel = wheel + e.position;
        break;
      case EventKind::Text:
        text += e.text;
        break;
    }
    queue_.pop_front();
  }
}

}  // namespace pf
