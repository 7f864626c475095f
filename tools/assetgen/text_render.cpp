// FreeType text rendering for the tool's images.
#include "text_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/utf8.h"

namespace {

// FreeType is started once, on the first call, and every caller shares the same library handle. If
// the start fails the handle stays null and later calls return that null without trying again.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

}  // namespace

struct FontFace::Impl {
  FT_Face face = nullptr;
};

// Every failure returns null. On a failed open the half-built FontFace is destroyed, and its
// destructor only calls FT_Done_Face when a face handle was set.
std::unique_ptr<FontFace> FontFace::open(const std::string& path) {
  if (!library()) {
    std::cerr << "assetgen: FreeType did not start\n";
    return nullptr;
  }
  std::unique_ptr<FontFace> f(new FontFace());
  f->_impl = std::make_unique<Impl>();
  if (FT_New_Face(library(), path.c_str(), 0, &f->_impl->face) != 0) {
    std::cerr << "assetgen: cannot open the font " << path << "\n";
    return nullptr;
  }
  return f;
}

FontFace::~FontFace() {
  if (_impl && _impl->face) FT_Done_Face(_impl->face);
}

// FreeType uses glyph index 0 for "missing", so any nonzero index means the font maps `c`.
bool FontFace::has_glyph(char32_t c) const { return FT_Get_Char_Index(_impl->face, FT_ULong(c)) != 0; }

namespace {

struct PlacedBitmap {
  int left = 0, top = 0;  // of the bitmap, relative to the baseline origin (y up)
  int width = 0, rows = 0;
  std::vector<uint8_t> pixels;
};

// The function takes ownership of `glyph` and frees it on both paths. `origin` moves the outline
// by the sub-pixel fraction before it is rasterised. Rows are copied through `pitch` into a
// tightly packed width×rows buffer. A failed render yields a 0×0 bitmap, which `extend` and `blit`
// then skip.
PlacedBitmap take_bitmap(FT_Glyph glyph, FT_Vector origin) {
  PlacedBitmap out;
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, 1) != 0) {
    FT_Done_Glyph(glyph);
    return out;
  }
  auto* bitmap_glyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bitmap_glyph->bitmap;
  out.left = bitmap_glyph->left;
  out.top = bitmap_glyph->top;
  out.width = int(bm.width);
  out.rows = int(bm.rows);
  out.pixels.resize(size_t(out.width) * out.rows);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.width; ++x) out.pixels[size_t(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
  FT_Done_Glyph(glyph);
  return out;
}

}  // namespace

TextMasks render_text(FontFace& font, const std::string& utf8, double pixel_size, double stroke, int pad) {
  FT_Face face = font.impl().face;
  // The size is set in 26.6 units at 72 dpi, so points equal pixels: for example, 24.5 px becomes
  // 1568.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixel_size * 64.0)), 72, 72);
  FT_Stroker stroker = nullptr;
  if (stroke > 0) {
    FT_Stroker_New(library(), &stroker);
    // The stroke radius is also in 26.6 pixels: a stroke of 2.0 becomes 128.
    FT_Stroker_Set(stroker, FT_Fixed(std::lround(stroke * 64.0)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  }

  std::vector<PlacedBitmap> fills, outlines;
  long pen = 0;  // 26.6 pixels
  FT_UInt previous = 0;
  for (char32_t c : engine::utf8_to_u32(utf8)) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    // Kerning applies only between two glyphs the font has. UNFITTED values are unrounded 26.6, so
    // they add straight onto `pen`.
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &kern) == 0) pen += kern.x;
    }
    // Unhinted outlines keep their shape under sub-pixel shifts. NO_BITMAP forces outlines, which
    // the stroker and the origin shift need. A glyph that fails here is skipped, with no advance
    // and no change to `previous`.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) continue;
    // The whole-pixel part of the pen goes into the placement, the fraction into the outline.
    const FT_Vector origin{pen & 63, 0};
    // For example, pen 330 (5.15625 px) gives `whole` 5 and an origin x of 10/64.
    const int whole = int(pen >> 6);
    if (stroker) {
      FT_Glyph stroked = nullptr;
      // The copy is stroked so the untouched glyph is still there for the fill.
      if (FT_Glyph_Copy(glyph, &stroked) == 0 && FT_Glyph_Stroke(&stroked, stroker, 1) == 0) {
        PlacedBitmap b = take_bitmap(stroked, origin);
        b.left += whole;
        outlines.push_back(std::move(b));
      }
    }
    PlacedBitmap b = take_bitmap(glyph, origin);
    b.left += whole;
    fills.push_back(std::move(b));
    pen += face->glyph->advance.x;
    previous = index;
  }
  if (stroker) FT_Stroker_Done(stroker);

  // Extent of everything drawn, relative to the baseline origin (y up).
  int min_x = 0, max_x = 1, min_y = 0, max_y = 1;
  bool any = false;
  auto extend = [&](const PlacedBitmap& b) {
    if (b.width == 0 || b.rows == 0) return;
    // The first inked bitmap replaces the placeholder box, so the box does not have to include the
    // origin.
    if (!any) {
      min_x = b.left, max_x = b.left + b.width, max_y = b.top, min_y = b.top - b.rows;
      any = true;
    }
    min_x = std::min(min_x, b.left);
    max_x = std::max(max_x, b.left + b.width);
    max_y = std::max(max_y, b.top);
    min_y = std::min(min_y, b.top - b.rows);
  };
  for (const auto& b : fills) extend(b);
  for (const auto& b : outlines) extend(b);

  TextMasks out;
  // For example, min_x −2, max_x 40 and pad 4 give a width of 50.
  const int width = max_x - min_x + 2 * pad, height = max_y - min_y + 2 * pad;
  out.fill = Mask(width, height);
  out.outline = Mask(width, height);
  // Baseline y 0 maps to row pad + max_y, the same mapping `blit` uses.
  out.baseline = pad + max_y;
  auto blit = [&](Mask& mask, const PlacedBitmap& b) {
    // This converts y-up placement into y-down mask rows. Every bitmap lies inside the box
    // computed above.
    const int ox = pad + b.left - min_x, oy = pad + max_y - b.top;
    for (int y = 0; y < b.rows; ++y)
      for (int x = 0; x < b.width; ++x) {
        float& v = mask.at(ox + x, oy + y);
        // Taking the maximum instead of adding keeps overlapping glyphs at or below 1.
        v = std::max(v, b.pixels[size_t(y) * b.width + x] / 255.0f);
      }
  };
  for (const auto& b : fills) blit(out.fill, b);
  for (const auto& b : outlines) blit(out.outline, b);

  // Ink box of the fill alone.
  out.ink_left = width, out.ink_top = height, out.ink_right = 0, out.ink_bottom = 0;
  // The 0.02 threshold ignores the faint anti-aliased fringe. Right and bottom are exclusive.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (out.fill.at(x, y) > 0.02f) {
        out.ink_left = std::min<double>(out.ink_left, x);
        out.ink_right = std::max<double>(out.ink_right, x + 1);
        out.ink_top = std::min<double>(out.ink_top, y);
        out.ink_bottom = std::max<double>(out.ink_bottom, y + 1);
      }
  // When no pixel passes the threshold, left stays at `width` and right at 0, so all four edges
  // are set to 0.
  if (out.ink_right < out.ink_left) out.ink_left = out.ink_right = out.ink_top = out.ink_bottom = 0;
  return out;
}
