// Whether a window manager looks after the game's window. Kept apart from the rest of the window
// code because the X11 headers define names (None, Status, Bool...) that clash with ours.
#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager that follows the EWMH rules (all current ones) runs on the window's X
// display. Other video drivers have their compositor do the job: true.
bool has_window_manager(SDL_Window* window);

}  // namespace engine
