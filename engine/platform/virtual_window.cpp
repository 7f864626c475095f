// Virtual-mode window: remembers what was asked of it and places the pointer.
#include "engine/platform/virtual_window.h"

#include "engine/platform/sdl_input.h"

namespace engine {

void merge_window_properties(WindowProperties& into, const WindowProperties& from) {
  if (from.title) into.title = from.title;
  if (from.fullscreen) into.fullscreen = from.fullscreen;
  if (from.size) into.size = from.size;
  if (from.icon_filename) into.icon_filename = from.icon_filename;
  if (from.cursor_filename) into.cursor_filename = from.cursor_filename;
  if (from.cursor_hidden) into.cursor_hidden = from.cursor_hidden;
}

VirtualWindow::VirtualWindow(int width, int height, std::function<void(const Vec2&)> on_pointer)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1), _on_pointer(std::move(on_pointer)) {
  _props.title = "";
  _props.fullscreen = false;
  _props.size = std::make_pair(_width, _height);
  _props.cursor_filename = "";
  _props.cursor_hidden = false;
}

void VirtualWindow::request_properties(const WindowProperties& props) {
  // The request is remembered as asked, but a virtual window keeps the size it was made with:
  // it stands for a full-screen window on a display of that size, and tests lay out for it.
  merge_window_properties(_props, props);
}

bool VirtualWindow::move_pointer(int /*device*/, int x, int y) {
  if (_on_pointer) _on_pointer(normalised_pointer(x, y, _width, _height));
  return true;
}

void VirtualWindow::set_size(int width, int height) {
  _width = width > 0 ? width : 1;
  _height = height > 0 ? height : 1;
}

}  // namespace engine
