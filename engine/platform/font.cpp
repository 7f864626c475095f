// TrueType fonts through FreeType. Glyphs are rasterised at a fixed size the first time they are
// asked for and packed into one atlas texture (white, alpha = coverage), shelf by shelf; when the
// atlas is full it grows downwards by whole rows.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/font_file_check.h"
#include "engine/text.h"

namespace engine {

namespace {

constexpr int PIXELS_PER_EM = 48;  // crisp at 1080p for the text sizes the game uses
constexpr int ATLAS_WIDTH = 1024;
constexpr int ATLAS_GROW_ROWS = 256;
constexpr int GAP = 4;     // empty pixels between glyphs, so mipmaps don't bleed
constexpr int BORDER = 1;  // transparent pixels kept around each bitmap

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // y from the atlas's top row
};

}  // namespace

// One FreeType library per application's fonts, released with the last font opened with it.
struct FontLibrary::Backend {
  FT_Library library = nullptr;
  uint64_t atlas_growths = 0;

  Backend() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~Backend() {
    if (library) FT_Done_FreeType(library);
  }
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
};

FontLibrary::FontLibrary() : _backend(std::make_shared<Backend>()) {}

FontLibrary::~FontLibrary() = default;

uint64_t FontLibrary::atlas_growths() const { return _backend->atlas_growths; }

struct Font::Impl {
  std::shared_ptr<FontLibrary::Backend> backend;  // outlives the face
  FT_Face face = nullptr;
  int shelf_x = GAP, shelf_y = GAP, shelf_h = 0;
  std::unordered_map<char32_t, PixelRect> rects;
  std::vector<std::weak_ptr<std::function<void()>>> listeners;

  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::from_bytes(FontLibrary& library, std::string bytes, const std::string& name) {
  FT_Library lib = library.backend()->library;
  if (!lib || bytes.empty() || !font_tables_fit(bytes, bytes.size())) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->_impl = std::make_unique<Impl>();
  font->_impl->backend = library.backend();
  font->_bytes = std::move(bytes);  // FreeType reads from this buffer for the face's whole life
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(font->_bytes.data()),
                         FT_Long(font->_bytes.size()), 0, &face) != 0) {
    return nullptr;
  }
  font->_impl->face = face;
  return font->set_up(name) ? font : nullptr;
}

std::shared_ptr<Font> Font::from_file(FontLibrary& library, const std::string& path,
                                      const std::string& name) {
  FT_Library lib = library.backend()->library;
  if (!lib || path.empty()) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->_impl = std::make_unique<Impl>();
  font->_impl->backend = library.backend();
  // FreeType reads the tables it needs later, as glyphs are asked for: a file cut short must be
  // refused now, not draw blank text later.
  if (!font_file_is_whole(path)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
  font->_impl->face = face;
  return font->set_up(name) ? font : nullptr;
}

bool Font::set_up(const std::string& name) {
  _name = name;
  FT_Face face = _impl->face;
  if (FT_Set_Pixel_Sizes(face, 0, PIXELS_PER_EM) != 0) return false;
  const double em = PIXELS_PER_EM;
  _line_height = double(face->size->metrics.height) / 64.0 / em;
  _ascender = double(face->size->metrics.ascender) / 64.0 / em;
  if (_line_height <= 0.0) _line_height = 1.2;

  auto atlas = std::make_shared<Texture>();
  atlas->name = "font atlas: " + name;
  atlas->width = ATLAS_WIDTH;
  atlas->height = ATLAS_GROW_ROWS;
  atlas->pixels.assign(size_t(ATLAS_WIDTH) * ATLAS_GROW_ROWS * 4, 0);
  for (size_t i = 0; i < atlas->pixels.size(); i += 4) {
    atlas->pixels[i] = atlas->pixels[i + 1] = atlas->pixels[i + 2] = 255;
  }
  atlas->has_alpha = true;
  atlas->repeat = false;
  atlas->mipmaps = true;
  _atlas = std::move(atlas);
  return true;
}

bool Font::has_glyph(char32_t c) const { return FT_Get_Char_Index(_impl->face, FT_ULong(c)) != 0; }

void Font::add_atlas_listener(std::weak_ptr<std::function<void()>> listener) {
  _impl->listeners.push_back(std::move(listener));
}

const Glyph& Font::glyph(char32_t c) {
  auto found = _glyphs.find(c);
  if (found != _glyphs.end()) return found->second;

  Glyph g;
  FT_Face face = _impl->face;
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
  g.present = index != 0;
  // A missing character shows the font's own "missing" box rather than vanishing.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return _glyphs.emplace(c, g).first->second;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const double em = PIXELS_PER_EM;
  g.advance = float(double(slot->advance.x) / 64.0 / em);

  const int bw = int(bm.width), bh = int(bm.rows);
  if (bw > 0 && bh > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && bw + 2 * BORDER + 2 * GAP <= ATLAS_WIDTH) {
    const int w = bw + 2 * BORDER, h = bh + 2 * BORDER;
    Impl& im = *_impl;
    if (im.shelf_x + w + GAP > ATLAS_WIDTH) {
      im.shelf_x = GAP;
      im.shelf_y += im.shelf_h + GAP;
      im.shelf_h = 0;
    }
    Texture& atlas = *_atlas;
    bool grown = false;
    while (im.shelf_y + h + GAP > atlas.height) {
      const size_t old_size = atlas.pixels.size();
      atlas.height += ATLAS_GROW_ROWS;
      atlas.pixels.resize(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
      for (size_t i = old_size; i < atlas.pixels.size(); i += 4) {
        atlas.pixels[i] = atlas.pixels[i + 1] = atlas.pixels[i + 2] = 255;
      }
      grown = true;
    }
    const PixelRect rect{im.shelf_x, im.shelf_y, w, h};
    im.shelf_x += w + GAP;
    im.shelf_h = std::max(im.shelf_h, h);
    for (int row = 0; row < bh; ++row) {
      const unsigned char* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
      uint8_t* dst = atlas.pixels.data() +
                     (size_t(rect.y + BORDER + row) * size_t(atlas.width) + size_t(rect.x + BORDER)) * 4;
      for (int col = 0; col < bw; ++col) dst[size_t(col) * 4 + 3] = src[col];
    }
    ++atlas.revision;
    im.rects[c] = rect;

    g.left = float(double(slot->bitmap_left - BORDER) / em);
    g.bottom = float(double(slot->bitmap_top - bh - BORDER) / em);
    g.width = float(double(w) / em);
    g.height = float(double(h) / em);
    if (grown) {
      // Every texture coordinate is relative to the atlas's height: recompute them all.
      for (auto& [ch, other] : _glyphs) {
        auto r = im.rects.find(ch);
        if (r == im.rects.end()) continue;
        other.u0 = float(r->second.x) / float(atlas.width);
        other.u1 = float(r->second.x + r->second.w) / float(atlas.width);
        other.v0 = 1.0f - float(r->second.y + r->second.h) / float(atlas.height);
        other.v1 = 1.0f - float(r->second.y) / float(atlas.height);
      }
    }
    // v counts upwards from the atlas's bottom row; rows are stored from the top.
    g.u0 = float(rect.x) / float(atlas.width);
    g.u1 = float(rect.x + rect.w) / float(atlas.width);
    g.v0 = 1.0f - float(rect.y + rect.h) / float(atlas.height);
    g.v1 = 1.0f - float(rect.y) / float(atlas.height);
    const Glyph& stored = _glyphs.emplace(c, g).first->second;
    if (grown) {
      ++_atlas_generation;
      ++_impl->backend->atlas_growths;
      // Copy first: a listener may add or drop listeners while it runs.
      auto listeners = _impl->listeners;
      _impl->listeners.erase(std::remove_if(_impl->listeners.begin(), _impl->listeners.end(),
                                            [](const auto& l) { return l.expired(); }),
                             _impl->listeners.end());
      for (auto& weak : listeners) {
        if (auto fn = weak.lock()) (*fn)();
      }
      return _glyphs.at(c);
    }
    return stored;
  }
  return _glyphs.emplace(c, g).first->second;
}

}  // namespace engine
