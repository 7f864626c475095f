// The window, its properties and the pointer. In virtual mode a window object exists with a size
// and a pointer that code can place, but nothing is drawn; in none mode there is no window at all.
#pragma once

#include <optional>
#include <string>

#include "engine/math_types.h"

namespace engine {

struct WindowProperties {
  std::optional<std::string> title;
  std::optional<bool> fullscreen;
  std::optional<std::pair<int, int>> size;
  std::optional<std::string> icon_filename;
  std::optional<std::string> cursor_filename;  // "" restores the system's default cursor
  std::optional<bool> cursor_hidden;
};

// How the real window first appears: full screen at the display's size, or a resizable window of
// the given size (made smaller when the display is). Either can be switched to the other later.
struct WindowStart {
  bool fullscreen = true;
  int width = 1280;
  int height = 720;
};

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  virtual int get_width() const = 0;
  virtual int get_height() const = 0;
  double get_aspect_ratio() const { return get_height() > 0 ? double(get_width()) / get_height() : 1.0; }
  // Applies the properties that are set; the others stay as they are.
  virtual void request_properties(const WindowProperties& props) = 0;
  // What has been applied so far (every property the window knows).
  virtual const WindowProperties& get_properties() const = 0;
  // Moves the system pointer to a pixel of the window (from the top-left corner).
  virtual bool move_pointer(int device, int x, int y) = 0;
  virtual bool is_virtual() const = 0;
};

// Where the pointer is, in normalised window coordinates: x from -1 (left) to +1 (right),
// y from -1 (bottom) to +1 (top).
class MouseWatcher {
 public:
  bool has_mouse() const { return _inside; }
  Vec2 get_mouse() const { return _pos; }
  double get_mouse_x() const { return _pos.x; }
  double get_mouse_y() const { return _pos.y; }
  // Set by the window (or by tests in virtual mode).
  void set_pointer(const Vec2& pos, bool inside) {
    _pos = pos;
    _inside = inside;
  }

 private:
  Vec2 _pos{0.0, 0.0};
  bool _inside = false;
};

}  // namespace engine
