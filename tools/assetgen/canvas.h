// A floating-point RGBA picture (straight alpha, rows from the top) and a one-channel mask, with
// the few drawing operations our images need: anti-aliased shapes given as signed distances,
// source-over and additive blending, and blurring of masks for soft shadows and glows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgba(double r, double g, double b, double a = 1.0) {
  return {float(r), float(g), float(b), float(a)};
}
Rgba mix(const Rgba& a, const Rgba& b, double t);

// Colour at a pixel centre (x, y in pixels from the top-left corner).
using Paint = std::function<Rgba(double x, double y)>;
inline Paint solid(Rgba c) {
  return [c](double, double) { return c; };
}
// Linear gradient between two points.
Paint linear_gradient(double x0, double y0, Rgba c0, double x1, double y1, Rgba c1);

// Signed distance in pixels from a pixel centre to a shape's edge: negative inside.
using Shape = std::function<double(double x, double y)>;

// A pixel rectangle [x0, x1) x [y0, y1) that limits where a shape is evaluated.
struct PixelBox {
  int x0 = -1000000, y0 = -1000000, x1 = 1000000, y1 = 1000000;
};
// The box around a point with a margin, for shapes drawn small on a large picture.
inline PixelBox box_around(double cx, double cy, double reach) {
  return {int(cx - reach) - 1, int(cy - reach) - 1, int(cx + reach) + 2, int(cy + reach) + 2};
}

class Mask {
 public:
  Mask(int width, int height);
  int width() const { return _width; }
  int height() const { return _height; }
  float& at(int x, int y) { return _values[size_t(y) * _width + x]; }
  float at(int x, int y) const { return _values[size_t(y) * _width + x]; }
  float sample(int x, int y) const;  // 0 outside
  // Gaussian-like blur (three box passes); radius in pixels.
  void blur(double radius);
  // Coverage of a shape, anti-aliased over one pixel, kept where larger than what is there.
  void draw(const Shape& shape, PixelBox box = {});

 private:
  int _width, _height;
  std::vector<float> _values;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {});
  int width() const { return _width; }
  int height() const { return _height; }
  Rgba& at(int x, int y) { return _pixels[size_t(y) * _width + x]; }
  const Rgba& at(int x, int y) const { return _pixels[size_t(y) * _width + x]; }

  void blend(int x, int y, const Rgba& c, double coverage);  // source over
  void add(int x, int y, const Rgba& c, double amount);      // additive light, alpha kept
  void fill(const Paint& paint);                             // every pixel, over what is there
  void draw(const Shape& shape, const Paint& paint, double feather = 1.0, PixelBox box = {});
  void draw(const Shape& shape, Rgba colour, double feather = 1.0, PixelBox box = {}) {
    draw(shape, solid(colour), feather, box);
  }
  // Lays a mask at an offset, its value scaling the paint's alpha.
  void composite(const Mask& mask, int dx, int dy, const Paint& paint);
  void composite_add(const Mask& mask, int dx, int dy, const Paint& paint);
  // Draws another canvas over this one at an offset.
  void draw_canvas(const Canvas& other, int dx, int dy);

  // 8-bit samples, clamped, rounded; 4 channels (RGBA) or 3 (RGB, alpha dropped).
  std::vector<uint8_t> to_bytes(int channels) const;

 private:
  int _width, _height;
  std::vector<Rgba> _pixels;
};

// Shapes, in pixel coordinates.
namespace shapes {
Shape circle(double cx, double cy, double radius);
Shape ring(double cx, double cy, double radius, double half_thickness);
Shape rounded_rect(double cx, double cy, double half_w, double half_h, double corner);
Shape capsule(double ax, double ay, double bx, double by, double half_width);
// Convex polygon, points in either winding.
Shape convex_polygon(std::vector<std::pair<double, double>> points);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape grow(Shape a, double by);
}  // namespace shapes
