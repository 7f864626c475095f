// The player's input in play: the pointer read for the frame and put back to the middle near an
// edge, whether it rests on the settings panel, and the settings panel read while the ball waits.
#include "app/main.h"
#include "app/mouse_pointer.h"
#include "records/status.h"
#include "screens/slider_panel.h"

void Main::_read_pointer(PlayInput& frame) {
  engine::MouseWatcher* pointer = _app.mouse_watcher();
  if (pointer == nullptr || !pointer->has_mouse()) return;
  const engine::Vec2 read = pointer->get_mouse();
  frame.has_pointer = true;
  frame.pointer = read;
  // Near an edge the pointer goes back to the middle, and the next frame's travel starts there.
  const engine::Vec2 kept = _center_mouse_pointer(read);
  frame.recentred_x = kept.x != read.x;
  frame.recentred_y = kept.y != read.y;
}

engine::Vec2 Main::_center_mouse_pointer(const engine::Vec2& mouse_pos) {
  return center_mouse_pointer(_app.win(), mouse_pos);
}

bool Main::_is_mouse_within_slider_panel() {
  if (!_slider_panel) return false;
  // The panel reaches the window's bottom-right corner, so only its left and top edges are
  // compared, in pointer coordinates.
  const engine::Vec3 pos = _slider_panel->get_pos();
  const engine::Vec3 size = _slider_panel->get_size();
  const double top = pos.z + size.z - 1.0;
  const double left = _app.win() != nullptr ? 1.0 + (pos.x - size.x) / _app.win()->get_aspect_ratio() : 0.0;
  engine::MouseWatcher* pointer = _app.mouse_watcher();
  if (pointer == nullptr || !pointer->has_mouse()) return false;
  const engine::Vec2 mouse = pointer->get_mouse();
  return mouse.x > left && mouse.y < top && !_slider_panel->is_stashed();
}

void Main::_read_settings(PlayInput& frame) {
  if (_session.world().ball().is_moving) return;
  // Read into the record itself: a continued game's settings are saved with that very record.
  _slider_panel->get_values(*_stat);
  const PlaySettings settings = play_settings_of(*_stat);
  if (settings != _session.world().settings()) frame.settings = settings;
}
