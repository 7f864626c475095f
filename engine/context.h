// The engine's state for one application: the messenger, the keyboard focus, the fonts (the font
// engine, the default font), the data folder, the pinned clock, the pictures decoding ahead and
// the hook that opens web addresses. The application (AppBase) owns one and hands it on to what
// needs it: every widget and text node is made with it, the loader and the audio managers keep
// it, the GUI manager routes keys to its focus. Nothing here is shared by two applications in one
// process, or by one test and the next; a test that needs no window makes a context of its own.
//
// Objects that can outlive their application (a widget handle kept by a test, a sound held after
// the game ends) hold the context weakly and quietly do nothing once it is gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/gui/focus.h"
#include "engine/text.h"

namespace engine {

class TexturePreloader;
struct Texture;

class EngineContext : public std::enable_shared_from_this<EngineContext> {
 public:
  static std::shared_ptr<EngineContext> create();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // Named events and their owners.
  Messenger& messenger() { return _messenger; }
  const Messenger& messenger() const { return _messenger; }
  // The one widget that receives typed text.
  gui::KeyboardFocus& focus() { return _focus; }
  // The font engine every font of this application is opened with, and the default font.
  FontLibrary& fonts() { return _fonts; }

  // ---- the data folder ------------------------------------------------------------------
  // Makes the data search look in `directory` instead of the executable's folder (an installed
  // program keeps its data elsewhere; tests run the game on a copy of its data with one file
  // broken); "" goes back to the executable's folder.
  void set_data_directory(const std::string& directory);
  // The data directory (with a trailing '/'): the one set above, else the executable's folder.
  const std::string& program_directory() const;
  // Full path of a data file: the data directory's when it exists there, else the working
  // directory's, else "" (not found). Absolute paths are returned as they are when they exist.
  std::string resolve_data_path(const std::string& relative) const;

  // ---- the clock animations read --------------------------------------------------------
  // Monotonic time in seconds, unless a test has pinned it.
  double monotonic_time() const;
  void set_monotonic_time_override(std::optional<double> t);

  // ---- pictures decoded ahead of time -----------------------------------------------------
  // Starts decoding the named image files (data paths, as given to the loader) on a helper
  // thread, in order. Files that can't be found are left for the loader to report. Calling it
  // again adds to the queue. A program that knows which pictures its first screen needs names
  // them before it opens its window, so that the other core decodes them meanwhile.
  void preload_textures(const std::vector<std::string>& paths);
  // The loader's side: the image preloaded for this resolved path, waiting for it if it is still
  // being decoded; nullptr when it was never asked for or could not be decoded. Each preloaded
  // image is handed out once.
  std::shared_ptr<Texture> take_preloaded_texture(const std::string& resolved);
  // Waits for the helper thread and drops whatever nobody took.
  void discard_preloaded_textures();

  // ---- web addresses ----------------------------------------------------------------------
  // Opens an http or https address in the system's web browser; anything else is refused, so a
  // stray string can never start a program or open a local file. True when the address was
  // handed on (the system may still have no browser).
  bool open_url(const std::string& url) const;
  // Tests replace the system's browser with their own; nullptr restores it.
  void set_url_opener(std::function<bool(const std::string&)> opener);

 private:
  EngineContext();

  Messenger _messenger;
  gui::KeyboardFocus _focus;
  FontLibrary _fonts;
  std::string _data_directory;  // "" : the executable's folder
  std::optional<double> _pinned_time;
  std::function<bool(const std::string&)> _url_opener;
  std::unique_ptr<TexturePreloader> _preloader;  // last: its thread stops before the rest goes
};

}  // namespace engine
