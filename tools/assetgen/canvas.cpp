// Drawing on the tool's float pictures.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Interpolates each channel linearly, alpha included. t is not clamped here, so values outside
// 0..1 extrapolate.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  const float u = float(t);
  return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

Paint linear_gradient(double x0, double y0, Rgba c0, double x1, double y1, Rgba c1) {
  const double dx = x1 - x0, dy = y1 - y0;
  // len2 is kept above zero so coincident end points do not divide by zero. The projection is then
  // 0 everywhere, and the gradient paints c0.
  const double len2 = std::max(1e-12, dx * dx + dy * dy);
  return [=](double x, double y) {
    // Projects the point onto the line from (x0,y0) to (x1,y1) and clamps the result beyond the
    // ends. Example: a gradient from y 10 to 30 gives t = 15*20/400 = 0.75 at y 25.
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0);
    return mix(c0, c1, t);
  };
}

// ------------------------------------------------------------------------------------------ Mask

Mask::Mask(int width, int height) : _width(width), _height(height), _values(size_t(width) * height, 0.0f) {}

// Coordinates outside the mask read as empty instead of indexing out of range.
float Mask::sample(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0.0f;
  return at(x, y);
}

namespace {

// One box-filter pass along a line of `count` samples spaced `stride` apart.
void box_pass(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
  // Results go to scratch so the running sum reads only unblurred input. Samples beyond the line
  // count as 0, so edges fade toward them.
  scratch.assign(size_t(count), 0.0f);
  const float norm = 1.0f / float(2 * radius + 1);
  double sum = 0.0;
  // Seeds the sum with the window centred on sample 0, skipping positions before the line's start.
  for (int i = -radius; i <= radius; ++i) {
    if (i >= 0 && i < count) sum += data[size_t(i) * stride];
  }
  // Each step drops the sample leaving on the left and adds the one entering on the right. Example
  // with radius 1: sample 0 is (0 + s0 + s1) / 3.
  for (int i = 0; i < count; ++i) {
    scratch[size_t(i)] = float(sum) * norm;
    const int leaving = i - radius, entering = i + radius + 1;
    if (leaving >= 0 && leaving < count) sum -= data[size_t(leaving) * stride];
    if (entering >= 0 && entering < count) sum += data[size_t(entering) * stride];
  }
  for (int i = 0; i < count; ++i) data[size_t(i) * stride] = scratch[size_t(i)];
}

}  // namespace

void Mask::blur(double radius) {
  // Three box passes of this width approximate a Gaussian of standard deviation `radius`.
  const int box = std::max(1, int(std::lround(radius * 0.9)));
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows are contiguous with stride 1. Columns start at x and step one row width.
    for (int y = 0; y < _height; ++y) box_pass(&_values[size_t(y) * _width], _width, 1, box, scratch);
    for (int x = 0; x < _width; ++x) box_pass(&_values[size_t(x)], _height, _width, box, scratch);
  }
}

// shape returns a signed distance, negative inside. Coverage 0.5 - d gives a one-pixel edge: d of
// -0.5 is full, 0 is half and 0.5 is none. Taking the max keeps overlapping shapes from summing
// above 1.
void Mask::draw(const Shape& shape, PixelBox box) {
  for (int y = std::max(0, box.y0); y < std::min(_height, box.y1); ++y) {
    for (int x = std::max(0, box.x0); x < std::min(_width, box.x1); ++x) {
      const double d = shape(x + 0.5, y + 0.5);
      const float coverage = float(std::clamp(0.5 - d, 0.0, 1.0));
      at(x, y) = std::max(at(x, y), coverage);
    }
  }
}

// ---------------------------------------------------------------------------------------- Canvas

Canvas::Canvas(int width, int height, Rgba fill)
    : _width(width), _height(height), _pixels(size_t(width) * height, fill) {}

// Source-over blending with straight colours: the result is the alpha-weighted mix of the source
// and what the destination keeps. Example: sa 0.5 over opaque d gives out_a 1 and keep 0.5, an
// even mix.
void Canvas::blend(int x, int y, const Rgba& c, double coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const float sa = c.a * float(std::clamp(coverage, 0.0, 1.0));
  if (sa <= 0.0f) return;
  Rgba& d = at(x, y);
  const float out_a = sa + d.a * (1.0f - sa);
  if (out_a <= 0.0f) return;
  const float keep = d.a * (1.0f - sa);
  d.r = (c.r * sa + d.r * keep) / out_a;
  d.g = (c.g * sa + d.g * keep) / out_a;
  d.b = (c.b * sa + d.b * keep) / out_a;
  d.a = out_a;
}

// Adds light: the colour times amount and source alpha is added to the pixel. Alpha is untouched,
// and channels may exceed 1 until to_bytes clamps them.
void Canvas::add(int x, int y, const Rgba& c, double amount) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  Rgba& d = at(x, y);
  const float k = float(amount) * c.a;
  d.r += c.r * k;
  d.g += c.g * k;
  d.b += c.b * k;
}

void Canvas::fill(const Paint& paint) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) blend(x, y, paint(x + 0.5, y + 0.5), 1.0);
}

// feather spreads the edge over f pixels. Pixels with d of at least half f are skipped without
// calling paint.
void Canvas::draw(const Shape& shape, const Paint& paint, double feather, PixelBox box) {
  const double f = std::max(1e-6, feather);
  for (int y = std::max(0, box.y0); y < std::min(_height, box.y1); ++y) {
    for (int x = std::max(0, box.x0); x < std::min(_width, box.x1); ++x) {
      const double d = shape(x + 0.5, y + 0.5);
      if (d >= 0.5 * f) continue;
      const double coverage = std::clamp(0.5 - d / f, 0.0, 1.0);
      blend(x, y, paint(x + 0.5, y + 0.5), coverage);
    }
  }
}

// Mask pixel (x,y) lands at (x+dx, y+dy). paint is sampled at the destination, so gradients follow
// canvas coordinates.
void Canvas::composite(const Mask& mask, int dx, int dy, const Paint& paint) {
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      const float m = mask.at(x, y);
      if (m <= 0.0f) continue;
      const int tx = x + dx, ty = y + dy;
      blend(tx, ty, paint(tx + 0.5, ty + 0.5), m);
    }
  }
}

void Canvas::composite_add(const Mask& mask, int dx, int dy, const Paint& paint) {
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      const float m = mask.at(x, y);
      if (m <= 0.0f) continue;
      const int tx = x + dx, ty = y + dy;
      add(tx, ty, paint(tx + 0.5, ty + 0.5), m);
    }
  }
}

void Canvas::draw_canvas(const Canvas& other, int dx, int dy) {
  for (int y = 0; y < other.height(); ++y)
    for (int x = 0; x < other.width(); ++x) blend(x + dx, y + dy, other.at(x, y), 1.0);
}

// Each pixel writes r, g and b, plus alpha when channels is 4, in row order.
std::vector<uint8_t> Canvas::to_bytes(int channels) const {
  std::vector<uint8_t> out(size_t(_width) * _height * channels);
  // Clamps to 0..1 and rounds to nearest: 0.5 becomes 128.
  auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  size_t i = 0;
  for (const Rgba& p : _pixels) {
    // A fully transparent pixel carries no colour; zero it so the files compress well.
    const bool clear = channels == 4 && q(p.a) == 0;
    out[i++] = clear ? 0 : q(p.r);
    out[i++] = clear ? 0 : q(p.g);
    out[i++] = clear ? 0 : q(p.b);
    if (channels == 4) out[i++] = q(p.a);
  }
  return out;
}

// ---------------------------------------------------------------------------------------- Shapes

namespace shapes {

Shape circle(double cx, double cy, double radius) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

// Distance to the circle of the given radius, less half_thickness. It is negative within a band
// twice half_thickness wide around that circle.
Shape ring(double cx, double cy, double radius, double half_thickness) {
  return [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - half_thickness; };
}

Shape rounded_rect(double cx, double cy, double half_w, double half_h, double corner) {
  return [=](double x, double y) {
    // qx and qy measure how far the point lies past the rectangle shrunk by corner on each axis.
    const double qx = std::abs(x - cx) - (half_w - corner);
    const double qy = std::abs(y - cy) - (half_h - corner);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    const double inside = std::min(std::max(qx, qy), 0.0);
    // Outside, it uses the Euclidean distance to that shrunk rectangle; inside, the larger of the
    // two negative axis terms. Subtracting corner rounds the result back out to full size.
    return outside + inside - corner;
  };
}

Shape capsule(double ax, double ay, double bx, double by, double half_width) {
  return [=](double x, double y) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // t clamps the projection to the segment. A zero-length segment becomes a circle around a.
    const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy) - half_width;
  };
}

Shape convex_polygon(std::vector<std::pair<double, double>> points) {
  // Signed area tells the winding; each edge's outward normal follows from it.
  double area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    area += a.first * b.second - b.first * a.second;
  }
  // A zero area, as with fewer than three points, counts as positive winding.
  const double sign = area >= 0 ? 1.0 : -1.0;
  return [points, sign](double x, double y) {
    // With no usable edges, d stays -1e30, so every point reads as inside.
    double d = -1e30;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      const double ex = b.first - a.first, ey = b.second - a.second;
      const double len = std::hypot(ex, ey);
      if (len <= 0) continue;
      // Outward normal for a counter-clockwise polygon in y-down pixel space is (ey, -ex).
      const double nx = sign * ey / len, ny = -sign * ex / len;
      // The distance is the largest distance to any edge's half-plane. That is exact inside a
      // convex polygon, but outside, near its corners, it only gives a lower bound.
      d = std::max(d, (x - a.first) * nx + (y - a.second) * ny);
    }
    return d;
  };
}

// unite keeps whichever surface is nearer. subtract intersects a with b's inverted distance, so
// the results are bounds rather than exact distances.
Shape unite(Shape a, Shape b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}
Shape subtract(Shape a, Shape b) {
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}
// Moves the surface outward by `by`, or inward when `by` is negative.
Shape grow(Shape a, double by) {
  return [=](double x, double y) { return a(x, y) - by; };
}

}  // namespace shapes
