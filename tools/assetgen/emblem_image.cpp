// The emblem: the play box seen down its length, blocks at the back, the ball on its way and the
// paddle in the open front. Drawn at any size, so the window icon is not a blurred copy.
#include <cmath>

#include "images.h"

Canvas emblem_picture(int size) {
  Canvas c(size, size);
  const double s = size, m = s / 2;
  const double line = std::max(1.0, s * 0.012);

  // Badge.
  const Shape badge = shapes::rounded_rect(m, m, m - s * 0.02, m - s * 0.02, s * 0.18);
  c.draw(badge, rgba(0.72, 0.84, 1.0));
  c.draw(shapes::rounded_rect(m, m, m - s * 0.045, m - s * 0.045, s * 0.16),
         linear_gradient(0, 0, rgba(0.16, 0.28, 0.62), 0, s, rgba(0.04, 0.06, 0.22)));

  // The box: front opening and back wall, with the corner edges between them.
  const double f0 = s * 0.16, f1 = s * 0.84;  // front
  const double b0 = s * 0.36, b1 = s * 0.64;  // back
  const Rgba edge = rgba(0.62, 0.78, 1.0, 0.85);
  c.draw(shapes::convex_polygon({{b0, b0}, {b1, b0}, {b1, b1}, {b0, b1}}), rgba(0.3, 0.45, 0.85, 0.35));
  auto segment = [&](double ax, double ay, double bx, double by) {
    c.draw(shapes::capsule(ax, ay, bx, by, line * 0.5), edge);
  };
  segment(f0, f0, b0, b0);
  segment(f1, f0, b1, b0);
  segment(f0, f1, b0, b1);
  segment(f1, f1, b1, b1);
  segment(b0, b0, b1, b0);
  segment(b1, b0, b1, b1);
  segment(b1, b1, b0, b1);
  segment(b0, b1, b0, b0);
  // Floor lines toward the back, the depth cue of the game's grid.
  for (int i = 1; i < 4; ++i) {
    const double t = i / 4.0;
    segment(f0 + (f1 - f0) * t, f1, b0 + (b1 - b0) * t, b1);
  }

  // Blocks at the back, in the durability colours.
  const Rgba colours[] = {rgba(0.1, 0.85, 0.2), rgba(1.0, 0.9, 0.1), rgba(1.0, 0.5, 0.05),
                          rgba(1.0, 0.3, 0.3)};
  const double cell = (b1 - b0) / 3;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if ((row + col) % 2 == 1 && row != 1) continue;
      const double x = b0 + cell * (col + 0.5), y = b0 + cell * (row + 0.5);
      const Rgba colour = colours[(row * 3 + col) % 4];
      c.draw(shapes::rounded_rect(x, y, cell * 0.4, cell * 0.32, cell * 0.08), colour);
      c.draw(shapes::rounded_rect(x, y - cell * 0.12, cell * 0.34, cell * 0.1, cell * 0.05),
             rgba(1, 1, 1, 0.35));
    }

  // The paddle in the front opening (translucent, like in the game) and the ball.
  c.draw(shapes::rounded_rect(s * 0.38, s * 0.7, s * 0.15, s * 0.09, s * 0.025), rgba(1.0, 0.6, 0.5, 0.9));
  c.draw(shapes::rounded_rect(s * 0.38, s * 0.7, s * 0.15 - line * 1.5, s * 0.09 - line * 1.5, s * 0.02),
         rgba(1.0, 0.2, 0.05, 0.55));
  const double bx = s * 0.6, by = s * 0.5, br = s * 0.075;
  for (int i = 0; i < 10; ++i) {
    const double t = i / 9.0;
    c.draw(shapes::circle(bx - (1 - t) * s * 0.12, by + (1 - t) * s * 0.14, br * (0.3 + 0.6 * t)),
           rgba(1.0, 0.8, 0.4, 0.05 + 0.08 * t));
  }
  c.draw(shapes::circle(bx, by, br + line), rgba(0.05, 0.05, 0.15, 0.8));
  c.draw(shapes::circle(bx, by, br), [=](double x, double y) {
    const double d = std::hypot(x - (bx - br * 0.35), y - (by - br * 0.35)) / (br * 1.6);
    return mix(rgba(1, 1, 1), rgba(0.55, 0.6, 0.75), std::min(1.0, d));
  });
  return c;
}
