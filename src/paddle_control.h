// The pieces of driving the paddle with relative mouse movement: keeping the paddle within the
// field's front face, and warping the pointer back to the middle of the window near its edges so
// that the movement never runs out at the screen border.
#pragma once

#include "engine/math_types.h"

namespace engine {
class GraphicsWindow;
}
struct FieldBox;

// Clamps x and z, each against its lower bound first: while the ball flies the paddle's centre
// may pass each wall by half a paddle width; while the ball is held on it, the centre stays
// inside the walls by the ball's radius. y is left as it is.
engine::Vec3 restrict_paddle_movement(const engine::Vec3& paddle_pos, const FieldBox& field, double half_width,
                                      double radius, bool is_ball_moving);

// Warps the pointer to the middle of an axis once it comes within 1% (x) or 2% (y) of an edge
// and returns the position to remember for the next frame's movement, so the warp itself is
// never counted as movement. Without a window the position is returned unchanged.
engine::Vec2 center_mouse_pointer(engine::GraphicsWindow* win, const engine::Vec2& mouse_pos);
