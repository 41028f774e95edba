#pragma once
// The window's pending SDL events turned into engine input: the left mouse
// button (touches arrive as mouse events too), Escape / Android back, Enter,
// Backspace, typed text, and closing the window, which quits the engine.
#include <SDL2/SDL.h>

#include "platform/engine.h"
#include "platform/input.h"

namespace pf {

void PumpWindowEvents(Engine& engine, InputSystem& input, SDL_Window* window);

}  // namespace pf
