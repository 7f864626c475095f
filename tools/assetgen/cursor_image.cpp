// The pointer cursor shown over buttons.
#include "images.h"

Canvas cursor_picture(int size) {
  // A golden arrow whose tip is the top-left pixel (the cursor's hot spot).
  Canvas c(size, size);
  const double k = size / 32.0;
  using P = std::vector<std::pair<double, double>>;
  const P head = {{1 * k, 1 * k}, {1 * k, 23 * k}, {17.5 * k, 17 * k}};
  const P tail = {{8 * k, 15 * k}, {12.5 * k, 13.5 * k}, {17 * k, 26.5 * k}, {12.5 * k, 28 * k}};
  const Shape arrow = shapes::unite(shapes::convex_polygon(head), shapes::convex_polygon(tail));
  c.draw(shapes::grow(arrow, 1.4 * k), rgba(0.08, 0.04, 0.0, 0.95));
  c.draw(arrow, linear_gradient(0, 0, rgba(1.0, 0.95, 0.55), size * 0.6, size, rgba(1.0, 0.6, 0.05)));
  return c;
}
