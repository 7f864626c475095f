// Driving the paddle with relative mouse movement: the pointer is warped back to the middle of the
// window near its edges, so that the movement never runs out at the screen border.
#pragma once

#include "engine/math_types.h"

namespace engine {
class GraphicsWindow;
}

// Warps the pointer to the middle of an axis once it comes within 1% (x) or 2% (y) of an edge
// and returns the position to remember for the next frame's movement, so the warp itself is
// never counted as movement. Without a window the position is returned unchanged.
engine::Vec2 center_mouse_pointer(engine::GraphicsWindow* win, const engine::Vec2& mouse_pos);
