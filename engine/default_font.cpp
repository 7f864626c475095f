// The font texts use unless given another. The program normally sets it; until then a system
// font that covers Japanese is loaded on first use, so text never silently vanishes.
#include "engine/loader.h"
#include "engine/text.h"

namespace engine {

namespace {

struct DefaultFont {
  std::shared_ptr<Font> font;
  bool fallback_tried = false;
};

DefaultFont& default_font_slot() {
  static DefaultFont slot;
  return slot;
}

std::shared_ptr<Font> load_fallback_font() {
  static const char* const CANDIDATES[] = {
      "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* path : CANDIDATES) {
    std::string bytes;
    if (!read_file_bytes(path, bytes)) continue;
    if (auto font = Font::from_bytes(std::move(bytes), path)) return font;
  }
  return nullptr;
}

}  // namespace

void set_default_font(std::shared_ptr<Font> font) {
  DefaultFont& slot = default_font_slot();
  slot.font = std::move(font);
  slot.fallback_tried = slot.font != nullptr;
}

std::shared_ptr<Font> get_default_font() {
  DefaultFont& slot = default_font_slot();
  if (!slot.font && !slot.fallback_tried) {
    slot.fallback_tried = true;
    slot.font = load_fallback_font();
  }
  return slot.font;
}

}  // namespace engine
