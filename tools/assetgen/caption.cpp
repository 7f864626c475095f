// Caption drawing: layers of masks from the text renderer composited from the back up.
#include "caption.h"

#include <algorithm>
#include <cmath>

// Each attempt renders at the current size, measures the ink, and shrinks until it fits
// `max_width`. There are at most 12 attempts, and the last render is kept even if it is still too
// wide. The padding is recomputed every time because it scales with the size.
void draw_caption(Canvas& canvas, FontFace& font, const std::string& text, double cx, double cy,
                  const CaptionStyle& style) {
  double size = style.size;
  const auto stroke_of = [&](double em) { return style.outline_width * em; };
  TextMasks masks;
  for (int attempt = 0; attempt < 12; ++attempt) {
    // The margin around the ink must hold, in ems times size, three blur radii of glow and of
    // shadow, the outline and the larger shadow offset, plus 4 pixels. With the defaults at size
    // 48 this is ceil(48 * 0.17) + 4 = 13.
    const int pad =
        int(std::ceil(size * (style.glow_radius * 3 + style.shadow_blur * 3 + style.outline_width +
                              std::max(std::abs(style.shadow_dx), std::abs(style.shadow_dy))))) +
        4;
    masks = render_text(font, text, size, stroke_of(size), pad);
    // The outline adds its width on both sides of the ink.
    const double ink = masks.ink_right - masks.ink_left + 2 * stroke_of(size);
    if (ink <= style.max_width) break;
    // The factor is clamped to at least 0.5, and the 0.995 lands just under the limit. Ink 500 for
    // a limit of 400 gives 0.796, while ink 1000 gives 0.398, which becomes 0.5.
    size *= std::max(0.5, style.max_width / ink * 0.995);
  }
  // Offsets are whole pixels so the ink box's centre lands on (cx, cy).
  const int ox = int(std::lround(cx - (masks.ink_left + masks.ink_right) / 2));
  const int oy = int(std::lround(cy - (masks.ink_top + masks.ink_bottom) / 2));
  // Shadow and glow follow the outlined silhouette when there is an outline.
  const Mask& body = style.outline_width > 0 ? masks.outline : masks.fill;

  if (style.shadow.a > 0) {
    Mask shadow = body;
    if (style.shadow_blur > 0) shadow.blur(style.shadow_blur * size);
    canvas.composite(shadow, ox + int(std::lround(style.shadow_dx * size)),
                     oy + int(std::lround(style.shadow_dy * size)), solid(style.shadow));
  }
  if (style.glow.a > 0 && style.glow_radius > 0) {
    Mask glow = body;
    glow.blur(style.glow_radius * size);
    // Boosting and clamping keeps the glow strong next to the letters after blurring has thinned
    // it.
    for (int y = 0; y < glow.height(); ++y)
      for (int x = 0; x < glow.width(); ++x) glow.at(x, y) = std::min(1.0f, glow.at(x, y) * 1.6f);
    canvas.composite(glow, ox, oy, solid(style.glow));
  }
  if (style.outline_width > 0) canvas.composite(masks.outline, ox, oy, solid(style.outline));
  // The gradient spans only the ink, not the padding.
  const double top = oy + masks.ink_top, bottom = oy + masks.ink_bottom;
  canvas.composite(masks.fill, ox, oy, linear_gradient(0, top, style.top, 0, bottom, style.bottom));
}
