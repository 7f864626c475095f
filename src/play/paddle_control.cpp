// Keeping the paddle within the field's front face.
#include "play/paddle_control.h"

#include "play/play_bodies.h"

engine::Vec3 restrict_paddle_movement(const engine::Vec3& paddle_pos, const FieldBox& field,
                                      double half_width, double radius, bool is_ball_moving) {
  const engine::Bounds b = field.box.value_or(engine::Bounds{});
  // Past the walls by half a width in flight, inside them by the radius while the ball is held.
  const double margin = is_ball_moving ? -half_width : radius;
  engine::Vec3 pos = paddle_pos;
  const double low_x = b.min.x + margin, high_x = b.max.x - margin;
  const double low_z = b.min.z + margin, high_z = b.max.z - margin;
  if (pos.x < low_x) pos.x = low_x;
  if (pos.x > high_x) pos.x = high_x;
  if (pos.z < low_z) pos.z = low_z;
  if (pos.z > high_z) pos.z = high_z;
  return pos;
}
