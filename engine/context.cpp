// One application's engine state: the data folder, the pinned clock, the preloader and the
// web-address hook live here; the messenger, the focus and the fonts are classes of their own.
#include "engine/context.h"

#include <chrono>
#include <filesystem>

#include "engine/loader.h"
#include "engine/open_url.h"
#include "engine/preload.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

// The constructor is private, so every context is made here inside a shared_ptr; that shared
// ownership is what lets sounds and widgets hold it through weak_from_this().
std::shared_ptr<EngineContext> EngineContext::create() {
  return std::shared_ptr<EngineContext>(new EngineContext);
}

EngineContext::EngineContext() : _preloader(std::make_unique<TexturePreloader>()) {}

EngineContext::~EngineContext() = default;

// Adds the trailing '/' that program_directory() promises, so "data" becomes "data/"; "" is kept
// as "" and means the executable's folder.
void EngineContext::set_data_directory(const std::string& directory) {
  std::string d = directory;
  if (!d.empty() && d.back() != '/') d += '/';
  _data_directory = d;
}

const std::string& EngineContext::program_directory() const {
  return _data_directory.empty() ? executable_directory() : _data_directory;
}

// Searched in order: absolute path, data directory, working directory. With data directory "data/"
// and "sky.egg" present there, the result is "data/sky.egg".
std::string EngineContext::resolve_data_path(const std::string& relative) const {
  if (relative.empty()) return std::string();
  const fs::path p(relative);
  if (p.is_absolute()) return is_file(p) ? relative : std::string();
  const std::string& dir = program_directory();
  if (!dir.empty() && is_file(fs::path(dir) / p)) return (fs::path(dir) / p).lexically_normal().string();
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec && is_file(cwd / p)) return (cwd / p).lexically_normal().string();
  return std::string();
}

double EngineContext::monotonic_time() const {
  // A pinned time is returned unchanged, so animations stand still until the override is cleared
  // with nullopt.
  if (_pinned_time) return *_pinned_time;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void EngineContext::set_monotonic_time_override(std::optional<double> t) { _pinned_time = t; }

void EngineContext::preload_textures(const std::vector<std::string>& paths) {
  std::vector<std::string> resolved;
  resolved.reserve(paths.size());
  // Paths that can't be found resolve to "" and are still queued, keeping the order of the others.
  for (const std::string& path : paths) resolved.push_back(resolve_data_path(path));
  _preloader->add(resolved);
}

std::shared_ptr<Texture> EngineContext::take_preloaded_texture(const std::string& resolved) {
  return _preloader->take(resolved);
}

void EngineContext::discard_preloaded_textures() { _preloader->discard(); }

bool EngineContext::open_url(const std::string& url) const {
  // The address is checked before any test hook, so a replacement opener never sees a non-web
  // string either.
  if (!is_web_address(url)) return false;
  if (_url_opener) return _url_opener(url);
  return open_url_in_system_browser(url);
}

void EngineContext::set_url_opener(std::function<bool(const std::string&)> opener) {
  _url_opener = std::move(opener);
}

}  // namespace engine
