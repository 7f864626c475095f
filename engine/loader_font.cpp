// Font loading through the loader (kept apart so that code using only models and textures
// doesn't pull in the text renderer).
#include "engine/loader.h"
#include "engine/loader_internal.h"
#include "engine/text.h"

namespace engine {

std::shared_ptr<Font> Loader::load_font(const std::string& path, std::string* error) {
  if (auto it = font_cache_.find(path); it != font_cache_.end()) return it->second;
  const std::string resolved = resolve_data_path(path);
  if (resolved.empty()) {
    set_error(error, "font not found: " + path);
    return nullptr;
  }
  if (auto it = font_cache_.find(resolved); it != font_cache_.end()) {
    font_cache_.emplace(path, it->second);
    return it->second;
  }
  auto font = Font::from_file(resolved, path);
  if (!font) {
    set_error(error, "not a font: " + resolved);
    return nullptr;
  }
  font_cache_.emplace(resolved, font);
  font_cache_.emplace(path, font);
  return font;
}

}  // namespace engine
