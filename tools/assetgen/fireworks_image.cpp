// The picture of the completed screen: fireworks over a night town.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "images.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// A small fixed generator: the same picture on every build, on every machine.
class Random {
 public:
  // The added one means seed 0 does not start in the zero state, which xorshift never leaves.
  explicit Random(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double uniform() {  // [0, 1)
    _state ^= _state << 13;
    _state ^= _state >> 7;
    _state ^= _state << 17;
    // The top 53 bits over 2^53 fill a double's mantissa and never reach 1.
    return double(_state >> 11) / double(1ull << 53);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t _state;
};

// Additive light: a soft round spot.
void splat(Canvas& c, double x, double y, double radius, Rgba colour, double strength) {
  // Beyond 2.5 radii the weight exp(-6.25) ≈ 0.0019 is below the 0.003 cutoff, so the box loses
  // nothing visible.
  const int x0 = int(x - radius * 2.5), x1 = int(x + radius * 2.5) + 1;
  const int y0 = int(y - radius * 2.5), y1 = int(y + radius * 2.5) + 1;
  const double inv = 1.0 / (radius * radius);
  for (int py = std::max(0, y0); py <= std::min(c.height() - 1, y1); ++py)
    for (int px = std::max(0, x0); px <= std::min(c.width() - 1, x1); ++px) {
      const double dx = px + 0.5 - x, dy = py + 0.5 - y;
      // A Gaussian in distance over radius: at one radius the weight is e^-1 ≈ 0.37.
      const double k = std::exp(-(dx * dx + dy * dy) * inv);
      if (k > 0.003) c.add(px, py, colour, strength * k);
    }
}

struct Burst {
  double x, y, radius;
  Rgba colour;
  int particles;
};

void draw_burst(Canvas& c, const Burst& b, Random& random) {
  // The glow of the explosion itself.
  splat(c, b.x, b.y, b.radius * 0.55, b.colour, 0.18);
  splat(c, b.x, b.y, b.radius * 0.12, rgba(1, 1, 1), 0.5);
  for (int i = 0; i < b.particles; ++i) {
    // Particles are evenly spaced around the circle, each jittered by up to 0.3 of its slot.
    const double angle = 2 * PI * (i + random.range(-0.3, 0.3)) / b.particles;
    const double reach = b.radius * random.range(0.78, 1.0);
    const double droop = b.radius * random.range(0.12, 0.22);
    const int steps = 64;
    for (int k = 0; k <= steps; ++k) {
      const double t = double(k) / steps;
      // At t = 0.5 the particle has already covered 0.75 of its reach.
      const double ease = 1 - (1 - t) * (1 - t);  // fast out, slowing as it spreads
      const double x = b.x + std::cos(angle) * reach * ease;
      // The droop grows with t squared, so the trail bends down most at its end.
      const double y = b.y + std::sin(angle) * reach * ease + droop * t * t;
      // The fade keeps the trail dim near the centre and brightest at the tip: t = 0.5 gives 0.33.
      const double fade = std::pow(t, 1.6);
      splat(c, x, y, 1.6 + 1.2 * t, b.colour, 0.55 * fade);
    }
    // The bright head at the end of each trail, with a white core.
    const double x = b.x + std::cos(angle) * reach, y = b.y + std::sin(angle) * reach + droop;
    splat(c, x, y, 3.2, b.colour, 0.9);
    splat(c, x, y, 1.3, rgba(1, 1, 1), 0.9);
  }
}

}  // namespace

Canvas fireworks_picture(int width, int height) {
  const double w = width, h = height;
  Canvas c(width, height);
  c.fill(linear_gradient(0, 0, rgba(0.01, 0.01, 0.07), 0, h, rgba(0.16, 0.07, 0.24)));
  // Stars, bursts, rising trails, buildings and windows all draw from this one stream in this
  // order, so adding or moving a call changes everything drawn after it.
  Random random(20210720);

  // Stars are kept in the upper three quarters, above the town.
  for (int i = 0; i < 380; ++i) {
    const double x = random.range(0, w), y = random.range(0, h * 0.75);
    splat(c, x, y, random.range(0.5, 1.1), rgba(0.9, 0.92, 1.0), random.range(0.15, 0.6));
  }

  const Burst bursts[] = {
      {w * 0.24, h * 0.3, h * 0.2, rgba(1.0, 0.45, 0.25), 72},
      {w * 0.52, h * 0.2, h * 0.26, rgba(1.0, 0.85, 0.3), 96},
      {w * 0.8, h * 0.32, h * 0.2, rgba(0.45, 0.75, 1.0), 72},
      {w * 0.38, h * 0.52, h * 0.13, rgba(0.5, 1.0, 0.55), 56},
      {w * 0.68, h * 0.55, h * 0.12, rgba(1.0, 0.45, 0.85), 52},
      {w * 0.09, h * 0.12, h * 0.1, rgba(0.75, 0.55, 1.0), 44},
      {w * 0.93, h * 0.1, h * 0.09, rgba(1.0, 0.65, 0.35), 40},
  };
  for (const auto& b : bursts) draw_burst(c, b, random);

  // Rising trails of the next shells.
  for (double x : {w * 0.16, w * 0.6, w * 0.88}) {
    const double top = random.range(h * 0.5, h * 0.65);
    // A step every 2 pixels with a small sideways wobble.
    for (double y = h * 0.86; y > top; y -= 2)
      splat(c, x + std::sin(y * 0.05) * 1.5, y, 1.2, rgba(1.0, 0.8, 0.5), 0.08);
  }

  // The town: hills and roofs in silhouette, a few lit windows.
  auto ground = [&](double x) {
    return h * 0.86 - h * 0.035 * std::sin(x / w * 5.1 + 0.7) - h * 0.02 * std::sin(x / w * 13.0);
  };
  // Direct assignment replaces any light already added below the ground line.
  for (int x = 0; x < width; ++x)
    for (int y = int(ground(x)); y < height; ++y)
      if (y >= 0) c.at(x, y) = rgba(0.03, 0.025, 0.07);
  double x = 0;
  while (x < w) {
    const double bw = random.range(w * 0.03, w * 0.07), bh = random.range(h * 0.04, h * 0.13);
    // Sinking the base 4 pixels below the ground leaves no gap under buildings on a slope.
    const double base = ground(x + bw / 2) + 4;
    c.draw(shapes::convex_polygon({{x, base}, {x + bw, base}, {x + bw, base - bh}, {x, base - bh}}),
           rgba(0.02, 0.02, 0.05), 1.0, {int(x) - 2, int(base - bh) - 2, int(x + bw) + 3, int(base) + 3});
    for (double wy = base - bh + 6; wy < base - 6; wy += 11)
      for (double wx = x + 5; wx < x + bw - 6; wx += 10)
        if (random.uniform() < 0.22) {
          c.draw(shapes::rounded_rect(wx + 2, wy + 2, 2.2, 3, 0.5), rgba(1.0, 0.8, 0.45, 0.85), 1.0,
                 box_around(wx + 2, wy + 2, 5));
        }
    x += bw + random.range(0, w * 0.012);
  }

  // Light keeps its hue as it saturates: scale a too-bright pixel down toward its own colour.
  for (int y = 0; y < height; ++y)
    for (int px = 0; px < width; ++px) {
      Rgba& p = c.at(px, y);
      // Bright additive light is folded back. For (2, 1, 0.5) the peak is 2 and over is 0.5,
      // giving (1, 1, 0.75), which whitens toward the peak.
      const float peak = std::max({p.r, p.g, p.b});
      if (peak > 1.0f) {
        const float over = std::min(1.0f, (peak - 1.0f) * 0.5f);
        p.r = std::min(1.0f, p.r / peak + over);
        p.g = std::min(1.0f, p.g / peak + over);
        p.b = std::min(1.0f, p.b / peak + over);
      }
      // Every pixel ends fully opaque, whatever alpha the blending left.
      p.a = 1.0f;
    }
  return c;
}
