// The application base: builds the scene roots and 2D layers, opens the window of the chosen
// mode, and runs one frame at a time: input, queued events, tasks, audio, drawing.
#include "engine/app_base.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/gui/gui_manager.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/virtual_window.h"

namespace engine {

namespace {
// Aspect ratio used for layout when there is no window at all.
constexpr double NO_WINDOW_ASPECT = 800.0 / 600.0;

// Alt+Enter or F11: the desktop's usual keys for full screen.
constexpr KeyEvent FULLSCREEN_SWITCHES[] = {with_alt(pressed(Key::ENTER)), pressed(Key::F11)};

// A press of a full-screen key or its auto-repeat, with no other modifier held.
bool is_fullscreen_switch(const InputEvent& ev) {
  if (ev.kind != InputEvent::Kind::KEY_DOWN) return false;
  InputEvent press = ev;
  press.repeat = false;
  const std::string name = event_name(press);
  for (const KeyEvent& key : FULLSCREEN_SWITCHES) {
    if (name == key.name()) return true;
  }
  return false;
}

}  // namespace

struct AppBase::WindowImpl {
  SdlWindow* window = nullptr;  // owned by AppBase::_window
  std::unique_ptr<Renderer> renderer;
};

AppBase::AppBase(WindowMode mode, int virtual_width, int virtual_height,
                 std::shared_ptr<EngineContext> context)
    : AppBase(mode, virtual_width, virtual_height, WindowStart{}, std::move(context)) {}

AppBase::AppBase(WindowMode mode, const WindowStart& start, std::shared_ptr<EngineContext> context)
    : AppBase(mode, 1280, 720, start, std::move(context)) {}

AppBase::AppBase(WindowMode mode, int virtual_width, int virtual_height, const WindowStart& start,
                 std::shared_ptr<EngineContext> context)
    : AppContextHolder(std::move(context)), EventOwner(*_context), _mode(mode), _start(start) {
  render = NodePath("render");
  camera = render.attach_new_node("camera");
  render2d = NodePath("render2d");
  aspect2d = render2d.attach_new_node("aspect2d");
  // The overlay is a root of its own, drawn after everything under render2d.
  overlay2d = NodePath("overlay2d");
  a2dpTopLeft = overlay2d.attach_new_node("a2dpTopLeft");
  a2dpTopRight = overlay2d.attach_new_node("a2dpTopRight");
  a2dpBottomLeft = overlay2d.attach_new_node("a2dpBottomLeft");
  a2dpBottomRight = overlay2d.attach_new_node("a2dpBottomRight");

  switch (_mode) {
    case WindowMode::WINDOW: {
      auto window = std::make_unique<SdlWindow>(*_context, _start);
      _impl = std::make_unique<WindowImpl>();
      _impl->window = window.get();
      _impl->renderer = std::make_unique<Renderer>();
      _window = std::move(window);
      _mouse_watcher = std::make_unique<MouseWatcher>();
      break;
    }
    case WindowMode::VIRTUAL:
      _mouse_watcher = std::make_unique<MouseWatcher>();
      _window = std::make_unique<VirtualWindow>(virtual_width, virtual_height,
                                                [this](const Vec2& p) { set_virtual_pointer(p, true); });
      break;
    case WindowMode::NONE:
      break;
  }

  _music_manager = create_audio_manager(*_context, AudioManager::Kind::MUSIC, _mode == WindowMode::NONE);
  _sfx_manager = create_audio_manager(*_context, AudioManager::Kind::EFFECTS, _mode == WindowMode::NONE);

  update_2d_layers();
  _gui = std::make_unique<gui::GuiManager>(*this);
}

AppBase::~AppBase() {
  _gui.reset();
  // The renderer goes while its context still exists; then the window and its context.
  _impl.reset();
  _window.reset();
}

std::optional<std::pair<int, int>> AppBase::get_display_size() const {
  if (_mode != WindowMode::WINDOW) return std::nullopt;
  return SdlWindow::display_size();
}

void AppBase::set_config(const std::string& key, const std::string& value) { _config[key] = value; }

std::string AppBase::get_config(const std::string& key) const {
  auto it = _config.find(key);
  return it == _config.end() ? std::string() : it->second;
}

void AppBase::add_input_sink(InputSink* sink) {
  if (!sink) return;
  for (InputSink* s : _input_sinks) {
    if (s == sink) return;
  }
  _input_sinks.push_back(sink);
}

void AppBase::remove_input_sink(InputSink* sink) {
  for (auto it = _input_sinks.begin(); it != _input_sinks.end(); ++it) {
    if (*it == sink) {
      _input_sinks.erase(it);
      return;
    }
  }
}

void AppBase::run() {
  while (step()) {
  }
}

bool AppBase::step() {
  if (_exit_requested) return false;
  clock.tick();
  gather_input();
  if (_exit_requested) return false;
  _context->messenger().dispatch_queued();
  // A sink may remove itself (or another) while being called: walk a copy.
  _frame_sinks.assign(_input_sinks.begin(), _input_sinks.end());
  for (InputSink* sink : _frame_sinks) {
    if (std::find(_input_sinks.begin(), _input_sinks.end(), sink) != _input_sinks.end()) sink->on_frame();
  }
  task_mgr.run_all(clock.get_frame_time());
  _music_manager->update();
  _sfx_manager->update();
  draw_frame();
  ++_frame_count;
  return !_exit_requested;
}

void AppBase::inject(const InputEvent& input) {
  if (is_fullscreen_switch(input)) {
    if (!input.repeat) toggle_fullscreen();
    return;
  }
  InputEvent ev = input;
  if (ev.kind == InputEvent::Kind::TEXT && ev.control) return;
  if (_mouse_watcher && _mode != WindowMode::NONE) {
    if (ev.kind == InputEvent::Kind::MOTION) {
      _mouse_watcher->set_pointer(Vec2(ev.x, ev.y), true);
    } else if (ev.kind == InputEvent::Kind::MOUSE_DOWN || ev.kind == InputEvent::Kind::MOUSE_UP ||
               ev.kind == InputEvent::Kind::WHEEL_UP || ev.kind == InputEvent::Kind::WHEEL_DOWN) {
      // Buttons act where the pointer is.
      ev.x = _mouse_watcher->get_mouse_x();
      ev.y = _mouse_watcher->get_mouse_y();
    }
  }
  // Sinks may come and go while they are called: walk a copy. A sink that injects input itself
  // gets a copy of its own, so the outer walk's copy stays intact.
  std::vector<InputSink*> nested;
  std::vector<InputSink*>& sinks = _inject_depth == 0 ? _input_sinks_snapshot : nested;
  sinks.assign(_input_sinks.begin(), _input_sinks.end());
  ++_inject_depth;
  bool taken = false;
  for (InputSink* sink : sinks) {
    if (std::find(_input_sinks.begin(), _input_sinks.end(), sink) == _input_sinks.end()) continue;
    if (sink->on_input(ev)) {
      taken = true;
      break;
    }
  }
  --_inject_depth;
  if (taken) return;
  const std::string name = event_name(ev);
  if (!name.empty()) _context->messenger().send(name);
}

void AppBase::set_virtual_pointer(const Vec2& pos, bool inside) {
  if (_mode != WindowMode::VIRTUAL || !_mouse_watcher) return;
  _mouse_watcher->set_pointer(pos, inside);
  if (!inside) return;
  InputEvent motion;
  motion.kind = InputEvent::Kind::MOTION;
  motion.x = pos.x;
  motion.y = pos.y;
  inject(motion);
}

void AppBase::gather_input() {
  if (_mode != WindowMode::WINDOW || !_impl) return;
  SdlWindow& win = *_impl->window;
  const bool open = win.poll_events(
      [this](const InputEvent& ev) {
        if (ev.kind == InputEvent::Kind::MOTION || ev.kind == InputEvent::Kind::MOUSE_DOWN ||
            ev.kind == InputEvent::Kind::MOUSE_UP) {
          _mouse_watcher->set_pointer(Vec2(ev.x, ev.y), true);
        }
        inject(ev);
      },
      [this](int w, int h) { on_window_resized(w, h); });
  if (!open) _exit_requested = true;
  const auto [pos, inside] = win.pointer();
  _mouse_watcher->set_pointer(pos, inside);
}

void AppBase::draw_frame() {
  if (_mode != WindowMode::WINDOW || !_impl) return;
  const auto [w, h] = _impl->window->drawable_size();
  _impl->renderer->draw(FrameScene{render, camera, cam_lens, render2d, overlay2d, w, h, &_context->fonts()});
  _impl->renderer->before_swap();
  _impl->window->swap();
  if (_frame_count == 0) {
    report_first_frame();
    // What the first frame did not draw may wait in its file until it is shown.
    loader.release_undrawn_pixels();
  }
}

void AppBase::report_first_frame() {
  // Start-up benchmarks ask for the moment the first frame went to the screen, on the monotonic
  // clock every process shares.
  const char* wanted = std::getenv("REPORT_FIRST_FRAME");
  if (wanted == nullptr || std::string(wanted) != "1") return;
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::printf("first-frame %.6f\n", now);
  std::fflush(stdout);
}

bool AppBase::save_screenshot(const std::string& png_path) {
  if (_mode != WindowMode::WINDOW || !_impl) return false;
  // The back buffer's content is undefined after a swap, so the frame is drawn again and read
  // before it is presented.
  const auto [w, h] = _impl->window->drawable_size();
  _impl->renderer->draw(FrameScene{render, camera, cam_lens, render2d, overlay2d, w, h, &_context->fonts()});
  return _impl->renderer->save_png(png_path, w, h);
}

void AppBase::on_window_resized(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (_mode == WindowMode::VIRTUAL) static_cast<VirtualWindow*>(_window.get())->set_size(width, height);
  update_2d_layers();
}

void AppBase::toggle_fullscreen() {
  if (!_window) return;
  WindowProperties props;
  props.fullscreen = !_window->get_properties().fullscreen.value_or(false);
  _window->request_properties(props);
  // The window reports its new size among the next events too; the layout needn't wait for it.
  on_window_resized(_window->get_width(), _window->get_height());
}

void AppBase::update_2d_layers() {
  const double r = _window ? _window->get_aspect_ratio() : NO_WINDOW_ASPECT;
  cam_lens.aspect_ratio = r;
  aspect2d.set_scale(1.0 / r, 1.0, 1.0);
  overlay2d.set_scale(1.0 / r, 1.0, 1.0);
  a2dpTopLeft.set_pos(-r, 0.0, 1.0);
  a2dpTopRight.set_pos(r, 0.0, 1.0);
  a2dpBottomLeft.set_pos(-r, 0.0, -1.0);
  a2dpBottomRight.set_pos(r, 0.0, -1.0);
}

}  // namespace engine
