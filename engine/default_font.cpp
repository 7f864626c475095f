// The font texts use unless given another. The program normally sets it; until then a system
// font that covers Japanese is loaded on first use, so text never silently vanishes.
#include "engine/loader.h"
#include "engine/text.h"

namespace engine {

namespace {

std::shared_ptr<Font> load_fallback_font(FontLibrary& library) {
  static const char* const CANDIDATES[] = {
      "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* path : CANDIDATES) {
    std::string bytes;
    if (!read_file_bytes(path, bytes)) continue;
    if (auto font = Font::from_bytes(library, std::move(bytes), path)) return font;
  }
  return nullptr;
}

}  // namespace

void FontLibrary::set_default_font(std::shared_ptr<Font> font) {
  _default_font = std::move(font);
  _fallback_tried = _default_font != nullptr;
}

std::shared_ptr<Font> FontLibrary::get_default_font() {
  if (!_default_font && !_fallback_tried) {
    _fallback_tried = true;
    _default_font = load_fallback_font(*this);
  }
  return _default_font;
}

}  // namespace engine
