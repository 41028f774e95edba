#include "platform/input.h"

namespace pf {
namespace {

InputSystem* System() {
  return Engine::Exists() ? Engine::Current().system<InputSystem>() : nullptr;
}

}  // namespace

bool PointerWentDown() { return System() && System()->wentDown; }
bool PointerWentUp() { return System() && System()->wentUp; }
bool PointerHeld() { return System() && System()->held; }
Vec2 PointerPosition() { return System() ? System()->position : Vec2{}; }

bool KeyWentDown(Key key) {
  if (!System()) return false;
  for (Key k : System()->keys)
    if (k == key) return true;
  return false;
}

const std::string& TypedText() {
  static const std::string kNone;
  return System() ? System()->text : kNone;
}

Vec2 ScreenSize() { return System() ? System()->screenSize() : Vec2{540, 960}; }

void InputSystem::QueuePointerDown(Vec2 p) { queue_.push_back({EventKind::Down, p}); }
void InputSystem::QueuePointerMove(Vec2 p) { queue_.push_back({EventKind::Move, p}); }
void InputSystem::QueuePointerUp(Vec2 p) { queue_.push_back({EventKind::Up, p}); }
void InputSystem::QueueKey(Key key) { queue_.push_back({EventKind::Key, {}, key}); }
void InputSystem::QueueText(std::string utf8) {
  queue_.push_back({EventKind::Text, {}, Key::Escape, std::move(utf8)});
}

void InputSystem::BeginFrame() {
  wentDown = wentUp = false;
  keys.clear();
  text.clear();
  // Moves, keys and text apply freely; a press or release ends this frame's share.
  while (!queue_.empty()) {
    Event& e = queue_.front();
    bool edge = e.kind == EventKind::Down || e.kind == EventKind::Up;
    if (edge && (wentDown || wentUp)) break;
    switch (e.kind) {
      case EventKind::Down:
        if (held) break;  // a second press without a release is the same press
        wentDown = held = true;
        position = e.position;
        break;
      case EventKind::Up:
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
      case EventKind::Text:
        text += e.text;
        break;
    }
    queue_.pop_front();
  }
}

}  // namespace pf
