// The real window: SDL video with an OpenGL 3.3 core context, full screen at the desktop's size
// or a resizable window, switchable at run time. Applies window properties (title, full screen,
// size, icon, cursor, hidden cursor), reads SDL's events and the pointer, and presents frames.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/events.h"
#include "engine/window.h"

namespace engine {

class EngineContext;

class SdlWindow : public GraphicsWindow {
 public:
  // Opens the window and its OpenGL context; throws WindowError with one line when it can't. Its
  // icon and cursor files are found in the application's data folder.
  SdlWindow(const EngineContext& context, const WindowStart& start);
  ~SdlWindow() override;

  int get_width() const override;
  int get_height() const override;
  void request_properties(const WindowProperties& props) override;
  const WindowProperties& get_properties() const override;
  bool move_pointer(int device, int x, int y) override;
  bool is_virtual() const override { return false; }

  // Reads every pending SDL event: input goes to `on_input`, a size change to `on_resize`.
  // Returns false when the window was closed.
  bool poll_events(const std::function<void(const InputEvent&)>& on_input,
                   const std::function<void(int, int)>& on_resize);
  // Pointer in normalised coordinates, and whether it is over the window.
  std::pair<Vec2, bool> pointer() const;
  // Size of the framebuffer in pixels (the GL viewport).
  std::pair<int, int> drawable_size() const;
  void swap();

  // Size of the desktop display mode, when SDL video can tell.
  static std::optional<std::pair<int, int>> display_size();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
