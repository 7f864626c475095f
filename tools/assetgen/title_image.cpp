// The title picture: the "Orvanel" logo over a row of blocks, with a subtitle. The lower right
// stays quiet: the title screen writes the copyright line there, on the picture's lower edge.
#include <cmath>

#include "caption.h"
#include "images.h"

namespace {

// An isometric cube standing on its centre (cx, cy), edge `a` pixels on screen.
void draw_cube(Canvas& c, double cx, double cy, double a, Rgba colour) {
  const double k = 0.866 * a;
  using P = std::vector<std::pair<double, double>>;
  const P top = {{cx, cy - a}, {cx + k, cy - a / 2}, {cx, cy}, {cx - k, cy - a / 2}};
  const P left = {{cx - k, cy - a / 2}, {cx, cy}, {cx, cy + a}, {cx - k, cy + a / 2}};
  const P right = {{cx, cy}, {cx + k, cy - a / 2}, {cx + k, cy + a / 2}, {cx, cy + a}};
  const P hexagon = {{cx, cy - a}, {cx + k, cy - a / 2}, {cx + k, cy + a / 2},
                     {cx, cy + a}, {cx - k, cy + a / 2}, {cx - k, cy - a / 2}};
  auto shade = [](Rgba c, double f) { return rgba(c.r * f, c.g * f, c.b * f, c.a); };
  c.draw(shapes::grow(shapes::convex_polygon(hexagon), a * 0.07), rgba(0.05, 0.04, 0.12, 0.95));
  c.draw(shapes::convex_polygon(top), mix(colour, rgba(1, 1, 1), 0.25));
  c.draw(shapes::convex_polygon(left), shade(colour, 0.78));
  c.draw(shapes::convex_polygon(right), shade(colour, 0.55));
}

}  // namespace

Canvas title_picture(int width, int height, FontFace& bold) {
  Canvas c(width, height);
  const double w = width, h = height;

  // The four block colours of the game, lowest durability first, and the ball flying off them.
  const Rgba colours[] = {rgba(0.1, 0.85, 0.2), rgba(1.0, 0.9, 0.1), rgba(1.0, 0.5, 0.05),
                          rgba(1.0, 0.3, 0.3)};
  const double a = h * 0.075;
  for (int i = 0; i < 4; ++i) {
    const double x = w * 0.5 + (i - 1.5) * a * 2.0;
    draw_cube(c, x, h * 0.14, a, colours[i]);
  }
  // The ball's streak and the ball.
  for (int i = 0; i < 18; ++i) {
    const double t = i / 17.0;
    const double x = w * 0.66 + t * w * 0.13, y = h * 0.2 - t * h * 0.1;
    c.draw(shapes::circle(x, y, a * 0.12 + t * a * 0.28), rgba(1.0, 0.85, 0.5, 0.05 + 0.1 * t), 1.0,
           box_around(x, y, a));
  }
  const double bx = w * 0.8, by = h * 0.1, br = a * 0.45;
  c.draw(shapes::circle(bx, by, br + 2.5), rgba(0.05, 0.04, 0.12, 0.9));
  c.draw(shapes::circle(bx, by, br), [=](double x, double y) {
    const double d = std::hypot(x - (bx - br * 0.35), y - (by - br * 0.35)) / (br * 1.5);
    return mix(rgba(1, 1, 1), rgba(0.62, 0.66, 0.78), std::min(1.0, d));
  });

  CaptionStyle logo;
  logo.size = h * 0.42;
  logo.max_width = w * 0.86;
  logo.top = rgba(1.0, 0.96, 0.55);
  logo.bottom = rgba(1.0, 0.5, 0.08);
  logo.outline = rgba(0.1, 0.05, 0.2, 1.0);
  logo.outline_width = 0.06;
  logo.glow = rgba(1.0, 0.7, 0.25, 0.55);
  logo.glow_radius = 0.08;
  logo.shadow = rgba(0, 0, 0, 0.6);
  logo.shadow_dx = 0.03;
  logo.shadow_dy = 0.05;
  logo.shadow_blur = 0.03;
  draw_caption(c, bold, "Orvanel", w * 0.5, h * 0.47, logo);

  CaptionStyle sub;
  sub.size = h * 0.085;
  sub.top = rgba(0.85, 0.95, 1.0);
  sub.bottom = rgba(0.6, 0.8, 1.0);
  sub.outline = rgba(0.02, 0.05, 0.2, 0.95);
  sub.outline_width = 0.1;
  sub.shadow = rgba(0, 0, 0, 0.5);
  draw_caption(c, bold, "～ 3D ブロック崩し ～", w * 0.5, h * 0.76, sub);
  return c;
}
