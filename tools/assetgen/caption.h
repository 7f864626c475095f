// Finished-looking captions for the images: text with a vertical colour gradient, a dark
// outline, an optional glow and a soft drop shadow, centred on a point.
#pragma once

#include <string>

#include "canvas.h"
#include "text_render.h"

struct CaptionStyle {
  double size = 48;        // pixels per em
  double max_width = 1e9;  // the size shrinks until the ink fits this width
  Rgba top = rgba(1, 1, 1), bottom = rgba(0.9, 0.93, 1.0);
  Rgba outline = rgba(0, 0, 0, 0.9);
  double outline_width = 0.0;  // in ems
  Rgba glow = rgba(0, 0, 0, 0);
  double glow_radius = 0.0;  // in ems
  Rgba shadow = rgba(0, 0, 0, 0.5);
  double shadow_dx = 0.03, shadow_dy = 0.05, shadow_blur = 0.04;  // in ems
};

// Draws `text` with its ink box centred on (cx, cy).
void draw_caption(Canvas& canvas, FontFace& font, const std::string& text, double cx, double cy,
                  const CaptionStyle& style);
