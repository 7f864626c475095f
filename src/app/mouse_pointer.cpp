// Warping the pointer back to the middle of the window.
#include "app/mouse_pointer.h"

#include <cmath>

#include "engine/window.h"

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
