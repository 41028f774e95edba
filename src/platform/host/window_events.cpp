/*
 * Drains SDL's event queue and turns it into input queued on the InputSystem or a quit request on
 * the engine. Pointer positions share one conversion, built from sizes read before the loop. Other
 * kinds of event are taken off the queue and dropped.
 */
#include "platform/host/window_events.h"

#include <optional>

#include "platform/host/frame_timing.h"

namespace pf {
namespace {

std::optional<Key> KeyOf(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // Auto-repeat is dropped, so holding the key gives one Escape, not a stream of them.
      if (!e.repeat) return Key::Escape;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (!e.repeat) return Key::Enter;
      break;
    case SDLK_BACKSPACE:
      return Key::Backspace;  // held down, it keeps deleting
    default:
      break;
  }
  return std::nullopt;
}

// SDL counts a wheel rolled away from the user as y > 0, which scrolls a
// page back toward its top: the opposite of our notches. A "natural
// scrolling" touchpad reports itself flipped.
Vec2 WheelNotches(const SDL_MouseWheelEvent& e) {
  const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  // A preciseY of 1 gives -1 notch, or +1 when flipped; x changes sign only when flipped.
  return Vec2(e.preciseX, -e.preciseY) * flip;
}

}  // namespace

void PumpWindowEvents(Engine& engine, InputSystem& input, SDL_Window* window) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &dw, &dh);
  Vec2 windowSize(static_cast<float>(ww), static_cast<float>(wh));
  Vec2 drawable(static_cast<float>(dw), static_cast<float>(dh));
  // With a 540x960 window and a 1080x1920 drawable, the point (100, 200) becomes (200, 1520).
  auto pixels = [&](int x, int y) {
    return WindowPointToPixels(Vec2(static_cast<float>(x), static_cast<float>(y)), windowSize,
                               drawable);
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        engine.Quit(0);
        break;
      case SDL_WINDOWEVENT:
        // SDL sends SDL_QUIT when the last window closes, so closing one of several is caught
        // here.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.Quit(0);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.QueuePointerDown(pixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.QueuePointerUp(pixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        input.QueuePointerMove(pixels(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        input.QueueWheel(WheelNotches(e.wheel));
        break;
      case SDL_KEYDOWN:
        if (auto key = KeyOf(e.key)) input.QueueKey(*key);
        break;
      case SDL_TEXTINPUT:
        // KeyOf ignores letter keys; typed characters reach the game through here.
        input.QueueText(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace pf
