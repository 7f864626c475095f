// The engine's application object. It owns the engine context (the messenger, the keyboard focus,
// the fonts, the data folder...: engine/context.h), the window (or a virtual stand-in), the 3D
// root and camera, the two 2D layers with their corner anchors, the loader, the tasks, the clock,
// the pointer and the two audio managers, and runs the frame loop:
// gather input, dispatch events, run tasks, draw, swap.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/lights.h"
#include "engine/loader.h"
#include "engine/node.h"
#include "engine/tasks.h"
#include "engine/text.h"
#include "engine/window.h"

namespace engine {

namespace gui {
class GuiManager;
}

// How the application shows itself, chosen when it is constructed:
//  Window  - a real SDL window with OpenGL (the game binary);
//  Virtual - a window object with a size and a pointer that code places, nothing drawn (tests);
//  None    - no window and no pointer at all.
enum class WindowMode { WINDOW, VIRTUAL, NONE };

// Takes pointer and key input before it becomes a named event (the GUI does: a press on a
// button is the button's, not "mouse1"). Sinks are asked in the order they were added.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // Return true when the input is taken and must not become an event.
  virtual bool on_input(const InputEvent& ev) = 0;
  // Once per frame, after input and before tasks.
  virtual void on_frame() {}
};

// Thrown when a real window can't be opened.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace detail {
// Holds the application's context: a base of AppBase listed first, so that the context exists
// before anything of the application (its own event bindings included) and goes after all of it.
class AppContextHolder {
 protected:
  explicit AppContextHolder(std::shared_ptr<EngineContext> context)
      : _context(context ? std::move(context) : EngineContext::create()) {}
  std::shared_ptr<EngineContext> _context;
};
}  // namespace detail

class AppBase : private detail::AppContextHolder, public EventOwner {
 public:
  // `context`: the engine state to use, when the program has prepared one (its data folder set,
  // its first pictures decoding); otherwise the application makes its own.
  explicit AppBase(WindowMode mode, int virtual_width = 1280, int virtual_height = 720,
                   std::shared_ptr<EngineContext> context = nullptr);
  // Window mode, opening the real window as `start` says (full screen, or a window of a size).
  AppBase(WindowMode mode, const WindowStart& start, std::shared_ptr<EngineContext> context = nullptr);
  ~AppBase() override;

  WindowMode get_window_mode() const { return _mode; }
  // How the window was asked to open; the program's own window properties follow it.
  const WindowStart& get_window_start() const { return _start; }
  // This application's engine state, to hand to every widget and text node made for it.
  EngineContext& context() const { return *_context; }

  // Scene roots.
  NodePath render;           // 3D root
  NodePath camera;           // the default camera, child of render
  PerspectiveLens cam_lens;  // vertical fov 30, near 1, far 100000
  NodePath render2d;         // x and z from -1 to +1 over the window
  NodePath aspect2d;         // x from -w/h to +w/h, z from -1 to +1
  NodePath overlay2d;        // drawn after aspect2d, same units
  NodePath a2dpTopLeft, a2dpTopRight, a2dpBottomLeft, a2dpBottomRight;  // anchors on overlay2d

  Loader loader{*_context};
  TaskManager task_mgr;
  ClockObject clock;

  // Window and pointer: nullptr in none mode.
  GraphicsWindow* win() const { return _window.get(); }
  MouseWatcher* mouse_watcher() const { return _mode == WindowMode::NONE ? nullptr : _mouse_watcher.get(); }
  // Size of the display when a graphics pipe exists (window mode), else nothing.
  std::optional<std::pair<int, int>> get_display_size() const;
  bool has_graphics_pipe() const { return _mode == WindowMode::WINDOW; }

  AudioManager& music_manager() const { return *_music_manager; }
  AudioManager& sfx_manager() const { return *_sfx_manager; }

  // Engine configuration lines (for example "model-cache-dir").
  void set_config(const std::string& key, const std::string& value);
  std::string get_config(const std::string& key) const;
  void disable_mouse() {}  // there is no built-in mouse-driven camera to switch off

  // The widgets' input router (pointer hit-testing over the 2D layers, hover, keyboard focus).
  gui::GuiManager& gui() const { return *_gui; }

  void add_input_sink(InputSink* sink);
  void remove_input_sink(InputSink* sink);

  // Frame loop.
  void run();   // until user_exit()
  bool step();  // one frame; false once the program should end
  void user_exit() { _exit_requested = true; }
  bool is_exit_requested() const { return _exit_requested; }
  uint64_t get_frame_count() const { return _frame_count; }

  // Input from outside (tests in virtual mode; the window feeds its SDL input through here).
  void inject(const InputEvent& ev);
  // Virtual mode: place the pointer (normalised coordinates) and say whether it is inside.
  void set_virtual_pointer(const Vec2& pos, bool inside = true);

  // Window mode: save the last drawn frame to a PNG (for checks under Xvfb).
  bool save_screenshot(const std::string& png_path);

  // Called by the window when its size changes; keeps aspect2d and the anchors in step.
  void on_window_resized(int width, int height);

  // Switches the window between full screen and a window, as Alt+Enter and F11 do (those keys
  // are the engine's: they never reach the program's events or widgets). The 2D layers and the
  // lens follow the new size at once.
  void toggle_fullscreen();

 private:
  AppBase(WindowMode mode, int virtual_width, int virtual_height, const WindowStart& start,
          std::shared_ptr<EngineContext> context);
  void gather_input();
  void draw_frame();
  void report_first_frame();
  void update_2d_layers();

  WindowMode _mode;
  WindowStart _start;
  std::unique_ptr<GraphicsWindow> _window;
  std::unique_ptr<MouseWatcher> _mouse_watcher;
  std::unique_ptr<AudioManager> _music_manager;
  std::unique_ptr<AudioManager> _sfx_manager;
  std::vector<InputSink*> _input_sinks;
  std::vector<InputSink*> _frame_sinks;           // reused each frame: sinks may come and go while called
  std::vector<InputSink*> _input_sinks_snapshot;  // the same for input (the pointer moves every frame)
  int _inject_depth = 0;
  std::map<std::string, std::string> _config;
  bool _exit_requested = false;
  uint64_t _frame_count = 0;
  struct WindowImpl;
  std::unique_ptr<WindowImpl> _impl;      // SDL and the renderer, window mode only
  std::unique_ptr<gui::GuiManager> _gui;  // last: it goes first, while the sinks still exist
};

}  // namespace engine
