// Where the pointer may move the paddle: within the field's front face, by rules that depend on
// whether the ball flies.
#pragma once

#include "engine/math_types.h"

struct FieldBox;

// Clamps x and z, each against its lower bound first: while the ball flies the paddle's centre
// may pass each wall by half a paddle width; while the ball is held on it, the centre stays
// inside the walls by the ball's radius. y is left as it is.
engine::Vec3 restrict_paddle_movement(const engine::Vec3& paddle_pos, const FieldBox& field,
                                      double half_width, double radius, bool is_ball_moving);
