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
AppBase* g_instance = nullptr;
// Aspect ratio used for layout when there is no window at all.
constexpr double kNoWindowAspect = 800.0 / 600.0;

// Alt+Enter or F11: the desktop's usual keys for full screen.
constexpr KeyEvent kFullscreenSwitches[] = {with_alt(pressed(Key::ENTER)), pressed(Key::F11)};

// A press of a full-screen key or its auto-repeat, with no other modifier held.
bool is_fullscreen_switch(const InputEvent& ev) {
  if (ev.kind != InputEvent::Kind::KeyDown) return false;
  InputEvent press = ev;
  press.repeat = false;
  const std::string name = event_name(press);
  for (const KeyEvent& key : kFullscreenSwitches) {
    if (name == key.name()) return true;
  }
  return false;
}

}  // namespace

struct AppBase::WindowImpl {
  SdlWindow* window = nullptr;  // owned by AppBase::window_
  std::unique_ptr<Renderer> renderer;
};

AppBase::AppBase(WindowMode mode, int virtual_width, int virtual_height)
    : AppBase(mode, virtual_width, virtual_height, WindowStart{}) {}

AppBase::AppBase(WindowMode mode, const WindowStart& start) : AppBase(mode, 1280, 720, start) {}

AppBase::AppBase(WindowMode mode, int virtual_width, int virtual_height, const WindowStart& start)
    : mode_(mode), start_(start) {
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

  switch (mode_) {
    case WindowMode::Window: {
      auto window = std::make_unique<SdlWindow>(start_);
      impl_ = std::make_unique<WindowImpl>();
      impl_->window = window.get();
      impl_->renderer = std::make_unique<Renderer>();
      window_ = std::move(window);
      mouse_watcher_ = std::make_unique<MouseWatcher>();
      break;
    }
    case WindowMode::Virtual:
      mouse_watcher_ = std::make_unique<MouseWatcher>();
      window_ = std::make_unique<VirtualWindow>(virtual_width, virtual_height,
                                                [this](const Vec2& p) { set_virtual_pointer(p, true); });
      break;
    case WindowMode::None:
      break;
  }

  music_manager_ = create_audio_manager(AudioManager::Kind::Music, mode_ == WindowMode::None);
  sfx_manager_ = create_audio_manager(AudioManager::Kind::Effects, mode_ == WindowMode::None);

  update_2d_layers();
  g_instance = this;
  gui_ = std::make_unique<gui::GuiManager>(*this);
}

AppBase::~AppBase() {
  gui_.reset();
  if (g_instance == this) g_instance = nullptr;
  // The renderer goes while its context still exists; then the window and its context.
  impl_.reset();
  window_.reset();
}

AppBase* AppBase::get_instance() { return g_instance; }

std::optional<std::pair<int, int>> AppBase::get_display_size() const {
  if (mode_ != WindowMode::Window) return std::nullopt;
  return SdlWindow::display_size();
}

void AppBase::set_config(const std::string& key, const std::string& value) { config_[key] = value; }

std::string AppBase::get_config(const std::string& key) const {
  auto it = config_.find(key);
  return it == config_.end() ? std::string() : it->second;
}

void AppBase::add_input_sink(InputSink* sink) {
  if (!sink) return;
  for (InputSink* s : input_sinks_) {
    if (s == sink) return;
  }
  input_sinks_.push_back(sink);
}

void AppBase::remove_input_sink(InputSink* sink) {
  for (auto it = input_sinks_.begin(); it != input_sinks_.end(); ++it) {
    if (*it == sink) {
      input_sinks_.erase(it);
      return;
    }
  }
}

void AppBase::run() {
  while (step()) {
  }
}

bool AppBase::step() {
  if (exit_requested_) return false;
  clock.tick();
  gather_input();
  if (exit_requested_) return false;
  messenger().dispatch_queued();
  // A sink may remove itself (or another) while being called: walk a copy.
  frame_sinks_.assign(input_sinks_.begin(), input_sinks_.end());
  for (InputSink* sink : frame_sinks_) {
    if (std::find(input_sinks_.begin(), input_sinks_.end(), sink) != input_sinks_.end()) sink->on_frame();
  }
  task_mgr.run_all(clock.get_frame_time());
  music_manager_->update();
  sfx_manager_->update();
  draw_frame();
  ++frame_count_;
  return !exit_requested_;
}

void AppBase::inject(const InputEvent& input) {
  if (is_fullscreen_switch(input)) {
    if (!input.repeat) toggle_fullscreen();
    return;
  }
  InputEvent ev = input;
  if (ev.kind == InputEvent::Kind::Text && ev.control) return;
  if (mouse_watcher_ && mode_ != WindowMode::None) {
    if (ev.kind == InputEvent::Kind::Motion) {
      mouse_watcher_->set_pointer(Vec2(ev.x, ev.y), true);
    } else if (ev.kind == InputEvent::Kind::MouseDown || ev.kind == InputEvent::Kind::MouseUp ||
               ev.kind == InputEvent::Kind::WheelUp || ev.kind == InputEvent::Kind::WheelDown) {
      // Buttons act where the pointer is.
      ev.x = mouse_watcher_->get_mouse_x();
      ev.y = mouse_watcher_->get_mouse_y();
    }
  }
  // Sinks may come and go while they are called: walk a copy. A sink that injects input itself
  // gets a copy of its own, so the outer walk's copy stays intact.
  std::vector<InputSink*> nested;
  std::vector<InputSink*>& sinks = inject_depth_ == 0 ? input_sinks_snapshot_ : nested;
  sinks.assign(input_sinks_.begin(), input_sinks_.end());
  ++inject_depth_;
  bool taken = false;
  for (InputSink* sink : sinks) {
    if (std::find(input_sinks_.begin(), input_sinks_.end(), sink) == input_sinks_.end()) continue;
    if (sink->on_input(ev)) {
      taken = true;
      break;
    }
  }
  --inject_depth_;
  if (taken) return;
  const std::string name = event_name(ev);
  if (!name.empty()) messenger().send(name);
}

void AppBase::set_virtual_pointer(const Vec2& pos, bool inside) {
  if (mode_ != WindowMode::Virtual || !mouse_watcher_) return;
  mouse_watcher_->set_pointer(pos, inside);
  if (!inside) return;
  InputEvent motion;
  motion.kind = InputEvent::Kind::Motion;
  motion.x = pos.x;
  motion.y = pos.y;
  inject(motion);
}

void AppBase::gather_input() {
  if (mode_ != WindowMode::Window || !impl_) return;
  SdlWindow& win = *impl_->window;
  const bool open = win.poll_events(
      [this](const InputEvent& ev) {
        if (ev.kind == InputEvent::Kind::Motion || ev.kind == InputEvent::Kind::MouseDown ||
            ev.kind == InputEvent::Kind::MouseUp) {
          mouse_watcher_->set_pointer(Vec2(ev.x, ev.y), true);
        }
        inject(ev);
      },
      [this](int w, int h) { on_window_resized(w, h); });
  if (!open) exit_requested_ = true;
  const auto [pos, inside] = win.pointer();
  mouse_watcher_->set_pointer(pos, inside);
}

void AppBase::draw_frame() {
  if (mode_ != WindowMode::Window || !impl_) return;
  const auto [w, h] = impl_->window->drawable_size();
  impl_->renderer->draw(FrameScene{render, camera, cam_lens, render2d, overlay2d, w, h});
  impl_->renderer->before_swap();
  impl_->window->swap();
  if (frame_count_ == 0) {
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
  if (mode_ != WindowMode::Window || !impl_) return false;
  // The back buffer's content is undefined after a swap, so the frame is drawn again and read
  // before it is presented.
  const auto [w, h] = impl_->window->drawable_size();
  impl_->renderer->draw(FrameScene{render, camera, cam_lens, render2d, overlay2d, w, h});
  return impl_->renderer->save_png(png_path, w, h);
}

void AppBase::on_window_resized(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (mode_ == WindowMode::Virtual) static_cast<VirtualWindow*>(window_.get())->set_size(width, height);
  update_2d_layers();
}

void AppBase::toggle_fullscreen() {
  if (!window_) return;
  WindowProperties props;
  props.fullscreen = !window_->get_properties().fullscreen.value_or(false);
  window_->request_properties(props);
  // The window reports its new size among the next events too; the layout needn't wait for it.
  on_window_resized(window_->get_width(), window_->get_height());
}

void AppBase::update_2d_layers() {
  const double r = window_ ? window_->get_aspect_ratio() : kNoWindowAspect;
  cam_lens.aspect_ratio = r;
  aspect2d.set_scale(1.0 / r, 1.0, 1.0);
  overlay2d.set_scale(1.0 / r, 1.0, 1.0);
  a2dpTopLeft.set_pos(-r, 0.0, 1.0);
  a2dpTopRight.set_pos(r, 0.0, 1.0);
  a2dpBottomLeft.set_pos(-r, 0.0, -1.0);
  a2dpBottomRight.set_pos(r, 0.0, -1.0);
}

}  // namespace engine
