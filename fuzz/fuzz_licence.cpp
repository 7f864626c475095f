// Feeds arbitrary bytes to the licence text reader (as LICENSE.TXT and APACHE_LICENSE.TXT, split
// at the first NUL) and lays whatever it accepts out as text. The reader accepts only UTF-8 and
// hands on "\n" line ends; the text layout must take any accepted text without fault.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "scene/data_files.h"
#include "screens/version_screen.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

const std::string& folder() {
  // Kept alive to the very end, so the exit handler below can still use it.
  static const std::string* dir = [] {
    char name[] = "/tmp/orvanel-fuzz-licence-XXXXXX";
    require(mkdtemp(name) != nullptr);
    auto* made = new std::string(std::string(name) + "/");
    // Gone when the run ends, however many inputs it took.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return made;
  }();
  return *dir;
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  require(bool(out));
}

// The engine state the text is laid out with, kept for the whole run like the font.
engine::EngineContext& context() {
  static const auto c = engine::EngineContext::create();
  return *c;
}

std::shared_ptr<engine::Font> font() {
  static std::string bytes;
  static std::shared_ptr<engine::Font> current;
  static unsigned uses = 0;
  if (bytes.empty()) {
    for (const char* path : {"/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
      if (engine::read_file_bytes(path, bytes)) break;
  }
  if (!current || ++uses % 256 == 0) current = engine::Font::from_bytes(context().fonts(), bytes, "fuzz");
  return current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = std::min(bytes.find('\0'), bytes.size());
  const std::string first = bytes.substr(0, cut);
  const std::string second = cut < bytes.size() ? bytes.substr(cut + 1) : std::string();
  write(folder() + data_path(DataFile::LICENSE_TEXT), first);
  write(folder() + data_path(DataFile::APACHE_LICENSE_TEXT), second);

  const std::string text = read_license_text(folder());
  require(engine::is_valid_utf8(text));
  require(text.find('\r') == std::string::npos);
  if (engine::is_valid_utf8(first) && first.find('\r') == std::string::npos)
    require(text.rfind(first, 0) == 0);

  // Laying out thousands of glyphs says nothing new; the start of the text is enough (each new
  // glyph is drawn by FreeType, which is what makes this target slow). The font's atlas keeps
  // every glyph it has drawn, so a fresh font now and then keeps memory bounded.
  size_t end = std::min<size_t>(text.size(), 48);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    ++end;  // whole characters
  const std::string shown = text.substr(0, end);
  engine::TextNode node(context(), "licence");
  node.set_font(font());
  node.set_text(shown);
  require(node.get_num_lines() <= size_t(std::count(shown.begin(), shown.end(), '\n')) + 1);
  return 0;
}
