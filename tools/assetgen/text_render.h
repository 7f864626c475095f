// Text drawn into masks with FreeType: the glyphs' coverage, and optionally a stroked outline
// around them, laid out on one line from UTF-8. The images use these masks for captions with
// outlines and shadows.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"

class FontFace {
 public:
  // nullptr (with a message on stderr) when the file can't be opened as a font.
  static std::unique_ptr<FontFace> open(const std::string& path);
  ~FontFace();
  bool has_glyph(char32_t c) const;
  struct Impl;
  Impl& impl() { return *_impl; }

 private:
  FontFace() = default;
  std::unique_ptr<Impl> _impl;
};

struct TextMasks {
  Mask fill{1, 1};
  Mask outline{1, 1};  // the glyphs grown by the stroke radius; empty when no stroke was asked
  // Ink box of the text inside the masks (pixels), for centring.
  double ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
  int baseline = 0;  // row of the baseline inside the masks
};

// Renders `utf8` at `pixel_size` pixels per em. `stroke` > 0 also fills `outline`. `pad` pixels
// of empty border are left around the ink so blurs and strokes have room. Broken UTF-8 is drawn
// as U+FFFD by the engine's rule (engine/utf8.h).
TextMasks render_text(FontFace& face, const std::string& utf8, double pixel_size, double stroke, int pad);
