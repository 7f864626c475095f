// Paddle clamping and pointer re-centring.
#include "paddle_control.h"

#include <cmath>

#include "engine/window.h"
#include "play_bodies.h"

engine::Vec3 restrict_paddle_movement(const engine::Vec3& paddle_pos, const FieldBox& field, double half_width,
                                      double radius, bool is_ball_moving) {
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

engine::Vec2 center_mouse_pointer(engine::GraphicsWindow* win, const engine::Vec2& mouse_pos) {
  if (win == nullptr) return mouse_pos;
  const int h_center = win->get_width() / 2;
  const int v_center = win->get_height() / 2;
  // Halves go to the even pixel (the default rounding mode).
  int x_pos = static_cast<int>(std::nearbyint(h_center * mouse_pos.x + h_center));
  int y_pos = static_cast<int>(std::nearbyint(v_center * -mouse_pos.y + v_center));

  engine::Vec2 next_pos = mouse_pos;
  if (!(-0.99 < mouse_pos.x && mouse_pos.x < 0.99)) {
    x_pos = h_center;
    win->move_pointer(0, x_pos, y_pos);
    next_pos.x = 0.0;
  }
  if (!(-0.98 < mouse_pos.y && mouse_pos.y < 0.98)) {
    y_pos = v_center;
    win->move_pointer(0, x_pos, y_pos);
    next_pos.y = 0.0;
  }
  return next_pos;
}
