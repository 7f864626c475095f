// Paddle control by mouse: clamping the paddle to the field and re-centring the pointer.
#include "ball.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "paddle_control.h"
#include "screens/slider_panel.h"
#include "status.h"

void Main::_move_paddle(double dt, ReplayFrame& frame) {
  engine::Vec2 mouse_pos;
  if (_play_back) {
    if (!frame.has_pointer) return;
    mouse_pos = engine::Vec2(frame.pointer_x, frame.pointer_y);
  } else {
    engine::MouseWatcher* pointer = mouse_watcher();
    if (pointer == nullptr || !pointer->has_mouse()) return;
    mouse_pos = pointer->get_mouse();
    frame.has_pointer = true;
    frame.pointer_x = mouse_pos.x;
    frame.pointer_y = mouse_pos.y;
  }
  // The whole travel since the last frame of play counts, also after a pause.
  const engine::Vec2 delta = _prev_mouse_pos - mouse_pos;
  const double x = -delta.x * dt * _stat->horizontal_mouse_sensitivity;
  const double z = -delta.y * dt * _stat->vertical_mouse_sensitivity;
  const engine::Vec3 paddle_pos = _restrict_paddle_movement(_paddle->get_pos() + engine::Vec3(x, 0.0, z));
  _paddle->set_pos(paddle_pos);
  if (_play_back) {
    // The recording says where the pointer was put back to the middle; the real one stays put.
    if (frame.recentred_x) mouse_pos.x = 0.0;
    if (frame.recentred_y) mouse_pos.y = 0.0;
  } else {
    const engine::Vec2 read = mouse_pos;
    mouse_pos = _center_mouse_pointer(mouse_pos);
    frame.recentred_x = mouse_pos.x != read.x;
    frame.recentred_y = mouse_pos.y != read.y;
  }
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
