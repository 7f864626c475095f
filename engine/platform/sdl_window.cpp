// SDL window with an OpenGL 3.3 core context, full screen at the desktop's size from the start,
// or a resizable window when asked; either switches to the other at run time. Full screen is the
// window manager's job; on an X server without one (Xvfb) nobody would answer the request and SDL
// would wait for an answer on every change, so there the window simply covers the display, and
// going back to a window is a plain resize. A failed swap-interval request is normal there too.
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "engine/app_base.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/platform/sdl_input.h"
#include "engine/platform/virtual_window.h"
#include "engine/platform/window_manager.h"

namespace engine {

struct SdlWindow::Impl {
  explicit Impl(const EngineContext& c) : data(c) {}
  const EngineContext& data;  // where the icon and cursor files are
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  WindowProperties props;
  std::map<std::string, SDL_Cursor*> cursors;  // by file name, made once
  bool video_started = false;

  ~Impl() {
    for (auto& [name, cursor] : cursors) SDL_FreeCursor(cursor);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Without a window manager, full screen means covering the display ourselves.
  bool covers_display = false;
  // The size the window takes when it is not full screen: asked for at start or by the program,
  // or given by the player's resizing.
  std::pair<int, int> windowed_size{1280, 720};

  // A window size that fits on the display.
  static std::pair<int, int> fit_display(std::pair<int, int> size) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      size.first = std::min(size.first, mode.w);
      size.second = std::min(size.second, mode.h);
    }
    return {std::max(size.first, 1), std::max(size.second, 1)};
  }

  void enter_fullscreen() {
    if (!covers_display) {
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      SDL_SetWindowPosition(window, 0, 0);
      SDL_SetWindowSize(window, mode.w, mode.h);
    }
  }

  void enter_window() {
    if (!covers_display) SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_size.first, windowed_size.second);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  [[noreturn]] void fail(const std::string& what) { throw WindowError("cannot open a window: " + what); }

  // An image file resolved like every data file; nullptr when it can't be read.
  SDL_Surface* load_image(const std::string& file) const {
    const std::string path = data.resolve_data_path(file);
    if (path.empty()) return nullptr;
    return IMG_Load(path.c_str());
  }

  void set_cursor(const std::string& file) {
    if (file.empty()) {
      SDL_SetCursor(SDL_GetDefaultCursor());
      return;
    }
    auto it = cursors.find(file);
    if (it == cursors.end()) {
      SDL_Cursor* cursor = nullptr;
      if (SDL_Surface* image = load_image(file)) {
        cursor = SDL_CreateColorCursor(image, 0, 0);
        SDL_FreeSurface(image);
      }
      // A cursor that can't be made is remembered as missing, so hovering doesn't retry the
      // file every time.
      it = cursors.emplace(file, cursor).first;
    }
    SDL_SetCursor(it->second ? it->second : SDL_GetDefaultCursor());
  }
};

SdlWindow::SdlWindow(const EngineContext& context, const WindowStart& start)
    : _impl(std::make_unique<Impl>(context)) {
  // Without a display SDL would fall back to drawing off screen, where nobody sees the game,
  // and its probing prints messages of its own. Only a driver asked for by name is tried then.
  const auto is_set = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
  };
  const bool driver_requested = is_set("SDL_VIDEODRIVER");
  if (!driver_requested && !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY")) {
    _impl->fail("no display (DISPLAY is not set)");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _impl->fail(SDL_GetError());
  _impl->video_started = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver_requested && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    _impl->fail("no display to show it on");
  }

  SDL_DisplayMode mode{};
  int width = 1280, height = 720;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    width = mode.w;
    height = mode.h;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // Made hidden, so that it appears already full screen (or already at its size).
  _impl->windowed_size = Impl::fit_display({start.width, start.height});
  if (!start.fullscreen) std::tie(width, height) = _impl->windowed_size;
  const int at = start.fullscreen ? 0 : int(SDL_WINDOWPOS_CENTERED);
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (start.fullscreen ? 0u : Uint32(SDL_WINDOW_RESIZABLE));
  _impl->window = SDL_CreateWindow("", at, at, width, height, flags);
  if (!_impl->window) _impl->fail(SDL_GetError());
  _impl->covers_display = !has_window_manager(_impl->window);
  // Nobody draws a frame around a window there: it has none to lose.
  if (_impl->covers_display) SDL_SetWindowBordered(_impl->window, SDL_FALSE);
  if (start.fullscreen) _impl->enter_fullscreen();
  SDL_ShowWindow(_impl->window);
  _impl->context = SDL_GL_CreateContext(_impl->window);
  if (!_impl->context) _impl->fail(SDL_GetError());
  if (SDL_GL_MakeCurrent(_impl->window, _impl->context) != 0) _impl->fail(SDL_GetError());
  if (epoxy_gl_version() < 33) _impl->fail("OpenGL 3.3 is not available");
  // Frames follow the display's vertical sync: adaptive where the driver offers it (a late frame
  // is shown at once rather than held for the next refresh), plain otherwise. Under Xvfb neither
  // exists and frames are drawn as fast as they come; input is read every frame either way.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  SDL_StartTextInput();

  _impl->props.title = "";
  _impl->props.fullscreen = start.fullscreen;
  _impl->props.size = std::make_pair(width, height);
  _impl->props.cursor_filename = "";
  _impl->props.cursor_hidden = false;
}

SdlWindow::~SdlWindow() = default;

int SdlWindow::get_width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return w;
}

int SdlWindow::get_height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return h;
}

std::pair<int, int> SdlWindow::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return {w, h};
}

void SdlWindow::request_properties(const WindowProperties& props) {
  SDL_Window* win = _impl->window;
  if (props.title) SDL_SetWindowTitle(win, props.title->c_str());
  const bool was_fullscreen = _impl->props.fullscreen.value_or(false);
  const bool fullscreen = props.fullscreen.value_or(was_fullscreen);
  // A size asked for with a window is the one to come back to from full screen; one asked for
  // with full screen is the display's, not a window's.
  if (props.size && !fullscreen) _impl->windowed_size = Impl::fit_display(*props.size);
  if (props.fullscreen && fullscreen) {
    _impl->enter_fullscreen();
  } else if (!fullscreen && (was_fullscreen || props.size)) {
    _impl->enter_window();
  }
  if (props.icon_filename) {
    if (SDL_Surface* icon = _impl->load_image(*props.icon_filename)) {
      SDL_SetWindowIcon(win, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (props.cursor_filename) _impl->set_cursor(*props.cursor_filename);
  if (props.cursor_hidden) SDL_ShowCursor(*props.cursor_hidden ? SDL_DISABLE : SDL_ENABLE);
  merge_window_properties(_impl->props, props);
  _impl->props.size = std::make_pair(get_width(), get_height());
}

const WindowProperties& SdlWindow::get_properties() const { return _impl->props; }

bool SdlWindow::move_pointer(int /*device*/, int x, int y) {
  SDL_WarpMouseInWindow(_impl->window, x, y);
  return true;
}

bool SdlWindow::poll_events(const std::function<void(const InputEvent&)>& on_input,
                            const std::function<void(int, int)>& on_resize) {
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) {
      open = false;
      continue;
    }
    if (ev.type == SDL_WINDOWEVENT) {
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The player resized the window: that is the size to come back to from full screen. A
        // size that covers the display is the full-screen one, reported late after a switch.
        const auto display = display_size();
        const bool covers =
            display && display->first == ev.window.data1 && display->second == ev.window.data2;
        if (!_impl->props.fullscreen.value_or(false) && !covers) {
          _impl->windowed_size = {ev.window.data1, ev.window.data2};
          _impl->props.size = _impl->windowed_size;
        }
        on_resize(ev.window.data1, ev.window.data2);
      }
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      continue;
    }
    if (auto in = translate_sdl_event(ev, uint16_t(SDL_GetModState()), get_width(), get_height())) {
      on_input(*in);
    }
  }
  return open;
}

std::pair<Vec2, bool> SdlWindow::pointer() const {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  const bool inside = SDL_GetMouseFocus() == _impl->window;
  return {normalised_pointer(x, y, get_width(), get_height()), inside};
}

void SdlWindow::swap() { SDL_GL_SwapWindow(_impl->window); }

std::optional<std::pair<int, int>> SdlWindow::display_size() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return std::nullopt;
  return std::make_pair(mode.w, mode.h);
}

}  // namespace engine
