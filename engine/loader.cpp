// Data file lookup, whole-file reads and the loader's caches of models and textures.
#include "engine/loader.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/context.h"
#include "engine/loader_internal.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Nothing the game loads comes near this; a larger file is a mistake, not data.
constexpr std::uintmax_t MAX_FILE_BYTES = 512ull * 1024 * 1024;

// The extension with its dot, lowercased: "Ship.GLB" gives ".glb"; no extension gives "".
std::string lower_extension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

}  // namespace

// Worked out once, on the first call, from the /proc/self/exe link. It ends with '/'
// ("/usr/games/x" gives "/usr/games/"), or is empty when the link can't be read.
const std::string& executable_directory() {
  static const std::string dir = [] {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::string();
    std::string d = exe.parent_path().string();
    if (d.empty() || d.back() != '/') d += '/';
    return d;
  }();
  return dir;
}

// Leaves `out` untouched on any failure. Missing files, directories and files over the size limit
// are refused; an empty regular file gives an empty `out` and true.
bool read_file_bytes(const std::string& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > MAX_FILE_BYTES) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes(size_t(size), '\0');
  if (size > 0 && !in.read(bytes.data(), std::streamsize(size))) return false;
  out = std::move(bytes);
  return true;
}

// Both maps are keyed by the name asked for and by the resolved path, so two names for one file
// share one prototype and one remembered failure. A failure is answered from the map without
// touching the disk again.
NodePath Loader::load_model(const std::string& path, std::string* error) {
  // Known under the name asked for: no need to look at the disk again.
  if (auto it = _model_cache.find(path); it != _model_cache.end()) return it->second.copy_to(NodePath());
  if (auto it = _model_failures.find(path); it != _model_failures.end()) {
    set_error(error, it->second);
    return NodePath();
  }
  const std::string resolved = _context.resolve_data_path(path);
  if (resolved.empty()) return _remember_failure(path, resolved, "not found", error);
  // The file already failed under another name; this name is remembered with the same message.
  if (auto it = _model_failures.find(resolved); it != _model_failures.end()) {
    _model_failures.emplace(path, it->second);
    set_error(error, it->second);
    return NodePath();
  }
  auto cached = _model_cache.find(resolved);
  if (cached == _model_cache.end()) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(resolved, ec);
    // The size is checked before reading; if it can't be had, the read below reports the failure.
    if (!ec && size > MAX_MODEL_FILE_BYTES)
      return _remember_failure(path, resolved,
                               "it is " + std::to_string(size) + " bytes, more than any model", error);
    std::string bytes;
    if (!read_file_bytes(resolved, bytes))
      return _remember_failure(path, resolved, "it can't be read", error);
    const std::string name = fs::path(resolved).filename().string();
    const std::string ext = lower_extension(resolved);
    std::string why;
    NodePath proto;
    // The extension picks the parser. An .egg gets its directory for the files it refers to and is
    // named after its file afterwards.
    if (ext == ".glb") {
      proto = load_glb_bytes(bytes, name, &why);
    } else if (ext == ".egg") {
      proto = parse_egg(bytes, fs::path(resolved).parent_path().string(), *this, &why);
      if (!proto.is_empty()) proto.set_name(name);
    } else {
      why = "it is neither a .glb nor an .egg model";
    }
    if (proto.is_empty())
      return _remember_failure(path, resolved, why.empty() ? "it holds no model" : why, error);
    // Stored under the resolved path; the emplace under the name asked for does nothing when that
    // name is the same.
    cached = _model_cache.emplace(resolved, proto).first;
  }
  _model_cache.emplace(path, cached->second);
  // Every caller gets its own nodes (it moves, colours and removes them) over shared meshes.
  return cached->second.copy_to(NodePath());
}

// The message is stored under both names, so neither is tried again. It goes to `error` when
// given, otherwise it is printed here.
NodePath Loader::_remember_failure(const std::string& path, const std::string& resolved,
                                   const std::string& why, std::string* error) {
  const std::string message = path + ": " + why;
  _model_failures.emplace(path, message);
  if (!resolved.empty()) _model_failures.emplace(resolved, message);
  if (error != nullptr) {
    *error = message;
  } else {
    // Said once, on one line whatever the path holds.
    std::string line = message;
    // Control bytes, newlines among them, become '?' so the report stays on one line.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::fprintf(stderr, "%s: can't load the model %s\n", program_invocation_short_name, line.c_str());
  }
  return NodePath();
}

// Unlike models, every caller shares one Texture. Failures are not remembered, so each call tries
// the disk again.
std::shared_ptr<Texture> Loader::load_texture(const std::string& path, std::string* error) {
  if (auto it = _texture_cache.find(path); it != _texture_cache.end()) return it->second;
  const std::string resolved = _context.resolve_data_path(path);
  if (resolved.empty()) {
    set_error(error, "texture not found: " + path);
    return nullptr;
  }
  if (auto it = _texture_cache.find(resolved); it != _texture_cache.end()) {
    _texture_cache.emplace(path, it->second);
    return it->second;
  }
  // A texture the context already decoded for this path is taken instead of reading the file, then
  // renamed to the name asked for.
  std::shared_ptr<Texture> tex = _context.take_preloaded_texture(resolved);
  if (tex) {
    tex->name = path;
  } else {
    std::string bytes;
    if (!read_file_bytes(resolved, bytes)) {
      set_error(error, "can't read texture: " + resolved);
      return nullptr;
    }
    tex = decode_image(bytes, path);
  }
  if (!tex) {
    set_error(error, "not a PNG or JPEG image: " + resolved);
    return nullptr;
  }
  // release_undrawn_pixels skips textures without a source path, so only textures loaded here can
  // lose their pixels.
  tex->source_path = resolved;
  _texture_cache.emplace(resolved, tex);
  _texture_cache.emplace(path, tex);
  return tex;
}

// Frees the pixel copies of cached textures that have no GPU id, don't ask to keep their pixels
// and came from a file. Swapping with an empty vector releases the memory, which clear() would
// keep. A texture listed under two names is simply visited twice.
void Loader::release_undrawn_pixels() {
  for (auto& [path, tex] : _texture_cache) {
    if (tex->gpu_id != 0 || tex->keep_pixels || tex->source_path.empty()) continue;
    std::vector<uint8_t>().swap(tex->pixels);
    std::vector<std::vector<uint8_t>>().swap(tex->smaller_levels);
  }
}

// Only the loader's references go; models copied out and textures held by callers stay alive.
void Loader::clear_cache() {
  _model_cache.clear();
  _model_failures.clear();
  _texture_cache.clear();
  _font_cache.clear();
}

}  // namespace engine
