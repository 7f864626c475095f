// Paddle control by mouse: clamping the paddle to the field and re-centring the pointer.
#include "ball.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "paddle_control.h"
#include "screens/slider_panel.h"
#include "status.h"

void Main::_move_paddle(double dt) {
  engine::MouseWatcher* pointer = mouse_watcher();
  if (pointer == nullptr || !pointer->has_mouse()) return;
  engine::Vec2 mouse_pos = pointer->get_mouse();
  // The whole travel since the last frame of play counts, also after a pause.
  const engine::Vec2 delta = _prev_mouse_pos - mouse_pos;
  const double x = -delta.x * dt * _stat->horizontal_mouse_sensitivity;
  const double z = -delta.y * dt * _stat->vertical_mouse_sensitivity;
  const engine::Vec3 paddle_pos = _restrict_paddle_movement(_paddle->get_pos() + engine::Vec3(x, 0.0, z));
  _paddle->set_pos(paddle_pos);
  mouse_pos = _center_mouse_pointer(mouse_pos);
  _prev_mouse_pos = mouse_pos;
}

engine::Vec3 Main::_restrict_paddle_movement(const engine::Vec3& paddle_pos) {
  return restrict_paddle_movement(paddle_pos, *_field, _paddle->half_width(), _ball->radius(),
                                  _ball->is_moving);
}

engine::Vec2 Main::_center_mouse_pointer(const engine::Vec2& mouse_pos) {
  return center_mouse_pointer(win(), mouse_pos);
}

bool Main::_is_mouse_within_slider_panel() {
  if (!_slider_panel) return false;
  // The panel reaches the window's bottom-right corner, so only its left and top edges are
  // compared, in pointer coordinates.
  const engine::Vec3 pos = _slider_panel->get_pos();
  const engine::Vec3 size = _slider_panel->get_size();
  const double top = pos.z + size.z - 1.0;
  const double left = win() != nullptr ? 1.0 + (pos.x - size.x) / win()->get_aspect_ratio() : 0.0;
  engine::MouseWatcher* pointer = mouse_watcher();
  if (pointer == nullptr || !pointer->has_mouse()) return false;
  const engine::Vec2 mouse = pointer->get_mouse();
  return mouse.x > left && mouse.y < top && !_slider_panel->is_stashed();
}

void Main::_set_paddle_color() {
  _paddle->set_color(_stat->paddle_color);
  _paddle->set_transparency(_stat->paddle_transparency);
}
