// Menu buttons: a glossy rounded bar with a bright rim, a soft shadow and a bold caption.
#include <algorithm>
#include <cmath>

#include "caption.h"
#include "images.h"

namespace looks {
ButtonLook menu() {
  return {rgba(0.27, 0.58, 0.98), rgba(0.07, 0.2, 0.58), rgba(0.78, 0.9, 1.0), rgba(0.02, 0.07, 0.25, 0.95)};
}
ButtonLook menu_disabled() {
  return {rgba(0.46, 0.47, 0.5), rgba(0.27, 0.28, 0.31), rgba(0.62, 0.63, 0.66), rgba(0.12, 0.12, 0.14, 0.9),
          true};
}
ButtonLook normal_mode() {
  return {rgba(1.0, 0.7, 0.22), rgba(0.82, 0.33, 0.0), rgba(1.0, 0.92, 0.7), rgba(0.35, 0.12, 0.0, 0.95)};
}
ButtonLook hard_mode() {
  return {rgba(0.58, 0.56, 1.0), rgba(0.24, 0.18, 0.7), rgba(0.88, 0.86, 1.0), rgba(0.1, 0.05, 0.32, 0.95)};
}
ButtonLook back() {
  return {rgba(0.33, 0.66, 0.64), rgba(0.08, 0.34, 0.36), rgba(0.78, 0.96, 0.94),
          rgba(0.0, 0.14, 0.15, 0.95)};
}
}  // namespace looks

Canvas button_picture(int width, int height, const std::string& caption, const ButtonLook& look,
                      FontFace& bold) {
  Canvas c(width, height);
  const double w = width, h = height;
  // The margin leaves room for the shadow and its blur: at least 3 pixels, otherwise 7% of the
  // height. Example: a 64-pixel button gets 4.48.
  const double margin = std::max(3.0, h * 0.07);
  // The bar is lifted by a quarter margin, and the shadow is pushed down by 0.45 margin, so more
  // shadow shows below the bar.
  const double cx = w / 2, cy = h / 2 - margin * 0.25;
  const double hw = w / 2 - margin, hh = h / 2 - margin;
  // The corner is capped at hw so a short, narrow button stays a valid rounded rect. Example:
  // height 64 gives hh 27.52 and a corner of 23.39.
  const double corner = std::min(hh * 0.85, hw);
  const Shape body = shapes::rounded_rect(cx, cy, hw, hh, corner);

  // Shadow under the bar.
  Mask shadow(width, height);
  shadow.draw(shapes::rounded_rect(cx, cy + margin * 0.45, hw, hh, corner));
  // The shadow is blurred before compositing to soften its edges. Disabled buttons get a fainter
  // shadow, at 0.3 alpha instead of 0.5.
  shadow.blur(margin * 0.45);
  c.composite(shadow, 0, 0, solid(rgba(0, 0, 0, look.disabled ? 0.3 : 0.5)));

  // Rim, then the body inside it.
  const double rim = std::max(2.0, h * 0.035);
  // The whole body is filled with the rim gradient first. The inner shape, inset by rim on every
  // side, then covers all of it except a rim-wide band.
  c.draw(body, linear_gradient(0, cy - hh, look.rim, 0, cy + hh, mix(look.rim, look.bottom, 0.6)));
  // The inner corner shrinks with the shape but never goes below 1 pixel.
  const Shape inner = shapes::rounded_rect(cx, cy, hw - rim, hh - rim, std::max(1.0, corner - rim));
  c.draw(inner, linear_gradient(0, cy - hh, look.top, 0, cy + hh, look.bottom));

  // Gloss over the upper half.
  if (!look.disabled) {
    // The gloss is half the inner height tall and centred just above the middle, so it covers the
    // upper half. It fades from 42% to 4% white between the bar's top and its centre.
    const double gh = (hh - rim) * 0.5;
    const Shape gloss =
        shapes::rounded_rect(cx, cy - gh * 0.95, hw - rim * 2.5, gh, std::max(1.0, gh * 0.95));
    c.draw(gloss, linear_gradient(0, cy - hh, rgba(1, 1, 1, 0.42), 0, cy, rgba(1, 1, 1, 0.04)));
  }

  CaptionStyle style;
  style.size = h * 0.46;
  // The caption may span the bar's width less part of its rounded ends, with 8% to spare.
  style.max_width = (hw - corner * 0.4) * 2 * 0.92;
  if (look.disabled) {
    style.top = rgba(0.78, 0.78, 0.8);
    style.bottom = rgba(0.62, 0.62, 0.65);
    style.shadow = rgba(0, 0, 0, 0.25);
  } else {
    style.top = rgba(1.0, 1.0, 1.0);
    style.bottom = rgba(0.9, 0.94, 1.0);
    style.shadow = rgba(0, 0, 0, 0.45);
  }
  style.outline = look.text_outline;
  style.outline_width = 0.07;
  style.shadow_dx = 0.02;
  style.shadow_dy = 0.05;
  style.shadow_blur = 0.03;
  draw_caption(c, bold, caption, cx, cy, style);
  return c;
}
