// Font loading through the loader (kept apart so that code using only models and textures
// doesn't pull in the text renderer).
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/loader_internal.h"
#include "engine/text.h"

namespace engine {

std::shared_ptr<Font> Loader::load_font(const std::string& path, std::string* error) {
  if (auto it = _font_cache.find(path); it != _font_cache.end()) return it->second;
  const std::string resolved = _context.resolve_data_path(path);
  if (resolved.empty()) {
    set_error(error, "font not found: " + path);
    return nullptr;
  }
  if (auto it = _font_cache.find(resolved); it != _font_cache.end()) {
    _font_cache.emplace(path, it->second);
    return it->second;
  }
  auto font = Font::from_file(_context.fonts(), resolved, path);
  if (!font) {
    set_error(error, "not a font: " + resolved);
    return nullptr;
  }
  _font_cache.emplace(resolved, font);
  _font_cache.emplace(path, font);
  return font;
}

}  // namespace engine
