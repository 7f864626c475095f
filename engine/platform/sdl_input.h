// Turns SDL's events into the engine's InputEvent: key names, modifiers, mouse buttons, wheel,
// text and pointer motion. Kept apart from the window so tests can feed it synthetic events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events.h"
#include "engine/math_types.h"

union SDL_Event;

namespace engine {

// Our name of an SDL key code ("a", "1", ".", "space", "arrow_up", "control"), or "" when the
// key has no name (then it makes no input).
std::string sdl_key_name(int32_t keycode);

// The input one SDL event makes, or nothing. `modifiers` is SDL's modifier state at the time,
// used for events that carry none of their own (text, buttons, wheel); `width` and `height` are
// the window's size in the pointer's pixels.
std::optional<InputEvent> translate_sdl_event(const SDL_Event& ev, uint16_t modifiers, int width, int height);

// Normalised pointer coordinates of a pixel: x -1 left .. +1 right, y -1 bottom .. +1 top.
Vec2 normalised_pointer(double px, double py, int width, int height);

}  // namespace engine
