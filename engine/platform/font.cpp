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

constexpr int kPixelsPerEm = 48;  // crisp at 1080p for the text sizes the game uses
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasGrowRows = 256;
uint64_t all_atlas_growths = 0;
constexpr int kGap = 4;     // empty pixels between glyphs, so mipmaps don't bleed
constexpr int kBorder = 1;  // transparent pixels kept around each bitmap

// One FreeType library for the whole program, never released: fonts may outlive any owner.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // y from the atlas's top row
};

}  // namespace

struct Font::Impl {
  FT_Face face = nullptr;
  int shelf_x = kGap, shelf_y = kGap, shelf_h = 0;
  std::unordered_map<char32_t, PixelRect> rects;
  std::vector<std::weak_ptr<std::function<void()>>> listeners;

  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::from_bytes(std::string bytes, const std::string& name) {
  FT_Library lib = freetype();
  if (!lib || bytes.empty() || !font_tables_fit(bytes, bytes.size())) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  font->bytes_ = std::move(bytes);  // FreeType reads from this buffer for the face's whole life
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                         FT_Long(font->bytes_.size()), 0, &face) != 0) {
    return nullptr;
  }
  font->impl_->face = face;
  return font->set_up(name) ? font : nullptr;
}

std::shared_ptr<Font> Font::from_file(const std::string& path, const std::string& name) {
  FT_Library lib = freetype();
  if (!lib || path.empty()) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  // FreeType reads the tables it needs later, as glyphs are asked for: a file cut short must be
  // refused now, not draw blank text later.
  if (!font_file_is_whole(path)) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
  font->impl_->face = face;
  return font->set_up(name) ? font : nullptr;
}

bool Font::set_up(const std::string& name) {
  name_ = name;
  FT_Face face = impl_->face;
  if (FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) != 0) return false;
  const double em = kPixelsPerEm;
  line_height_ = double(face->size->metrics.height) / 64.0 / em;
  ascender_ = double(face->size->metrics.ascender) / 64.0 / em;
  if (line_height_ <= 0.0) line_height_ = 1.2;

  auto atlas = std::make_shared<Texture>();
  atlas->name = "font atlas: " + name;
  atlas->width = kAtlasWidth;
  atlas->height = kAtlasGrowRows;
  atlas->pixels.assign(size_t(kAtlasWidth) * kAtlasGrowRows * 4, 0);
  for (size_t i = 0; i < atlas->pixels.size(); i += 4) {
    atlas->pixels[i] = atlas->pixels[i + 1] = atlas->pixels[i + 2] = 255;
  }
  atlas->has_alpha = true;
  atlas->repeat = false;
  atlas->mipmaps = true;
  atlas_ = std::move(atlas);
  return true;
}

bool Font::has_glyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, FT_ULong(c)) != 0; }

void Font::add_atlas_listener(std::weak_ptr<std::function<void()>> listener) {
  impl_->listeners.push_back(std::move(listener));
}

const Glyph& Font::glyph(char32_t c) {
  auto found = glyphs_.find(c);
  if (found != glyphs_.end()) return found->second;

  Glyph g;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
  g.present = index != 0;
  // A missing character shows the font's own "missing" box rather than vanishing.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return glyphs_.emplace(c, g).first->second;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const double em = kPixelsPerEm;
  g.advance = float(double(slot->advance.x) / 64.0 / em);

  const int bw = int(bm.width), bh = int(bm.rows);
  if (bw > 0 && bh > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && bw + 2 * kBorder + 2 * kGap <= kAtlasWidth) {
    const int w = bw + 2 * kBorder, h = bh + 2 * kBorder;
    Impl& im = *impl_;
    if (im.shelf_x + w + kGap > kAtlasWidth) {
      im.shelf_x = kGap;
      im.shelf_y += im.shelf_h + kGap;
      im.shelf_h = 0;
    }
    Texture& atlas = *atlas_;
    bool grown = false;
    while (im.shelf_y + h + kGap > atlas.height) {
      const size_t old_size = atlas.pixels.size();
      atlas.height += kAtlasGrowRows;
      atlas.pixels.resize(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
      for (size_t i = old_size; i < atlas.pixels.size(); i += 4) {
        atlas.pixels[i] = atlas.pixels[i + 1] = atlas.pixels[i + 2] = 255;
      }
      grown = true;
    }
    const PixelRect rect{im.shelf_x, im.shelf_y, w, h};
    im.shelf_x += w + kGap;
    im.shelf_h = std::max(im.shelf_h, h);
    for (int row = 0; row < bh; ++row) {
      const unsigned char* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
      uint8_t* dst = atlas.pixels.data() +
                     (size_t(rect.y + kBorder + row) * size_t(atlas.width) + size_t(rect.x + kBorder)) * 4;
      for (int col = 0; col < bw; ++col) dst[size_t(col) * 4 + 3] = src[col];
    }
    ++atlas.revision;
    im.rects[c] = rect;

    g.left = float(double(slot->bitmap_left - kBorder) / em);
    g.bottom = float(double(slot->bitmap_top - bh - kBorder) / em);
    g.width = float(double(w) / em);
    g.height = float(double(h) / em);
    if (grown) {
      // Every texture coordinate is relative to the atlas's height: recompute them all.
      for (auto& [ch, other] : glyphs_) {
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
    const Glyph& stored = glyphs_.emplace(c, g).first->second;
    if (grown) {
      ++atlas_generation_;
      ++all_atlas_growths;
      // Copy first: a listener may add or drop listeners while it runs.
      auto listeners = impl_->listeners;
      impl_->listeners.erase(std::remove_if(impl_->listeners.begin(), impl_->listeners.end(),
                                            [](const auto& l) { return l.expired(); }),
                             impl_->listeners.end());
      for (auto& weak : listeners) {
        if (auto fn = weak.lock()) (*fn)();
      }
      return glyphs_.at(c);
    }
    return stored;
  }
  return glyphs_.emplace(c, g).first->second;
}

uint64_t atlas_growths() { return all_atlas_growths; }

}  // namespace engine
