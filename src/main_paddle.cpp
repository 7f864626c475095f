// Paddle control by mouse: clamping the paddle to the field and re-centring the pointer.
#include "ball.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "paddle_control.h"

engine::Vec3 Main::_restrict_paddle_movement(const engine::Vec3& paddle_pos) {
  return restrict_paddle_movement(paddle_pos, *_field, _paddle->half_width(), _ball->radius(),
                                  _ball->is_moving);
}

engine::Vec2 Main::_center_mouse_pointer(const engine::Vec2& mouse_pos) {
  return center_mouse_pointer(win(), mouse_pos);
}
