// The window of virtual mode: a size, the properties asked for, and a pointer that code places.
// Nothing is drawn. Tests and the automatic player use it in place of a real window.
#pragma once

#include <functional>

#include "engine/window.h"

namespace engine {

class VirtualWindow : public GraphicsWindow {
 public:
  // `on_pointer` receives the normalised position whenever move_pointer places the pointer.
  VirtualWindow(int width, int height, std::function<void(const Vec2&)> on_pointer);

  int get_width() const override { return _width; }
  int get_height() const override { return _height; }
  void request_properties(const WindowProperties& props) override;
  const WindowProperties& get_properties() const override { return _props; }
  bool move_pointer(int device, int x, int y) override;
  bool is_virtual() const override { return true; }

  // Changes the size as a real window's resize would (the caller updates the 2D layers).
  void set_size(int width, int height);

 private:
  int _width;
  int _height;
  WindowProperties _props;
  std::function<void(const Vec2&)> _on_pointer;
};

// Copies every property that is set in `from` into `into`.
void merge_window_properties(WindowProperties& into, const WindowProperties& from);

}  // namespace engine
