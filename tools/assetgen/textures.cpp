// Shadow and marker textures.
#include "textures.h"

#include <algorithm>
#include <cmath>

#include "image_files.h"
#include "src/scene/data_files.h"

namespace {
double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
}  // namespace

Canvas ball_shadow_picture(int size) {
  // A dark disc whose edge fades out; it reaches close to the card's edge so the game's scale
  // of the card is the shadow's size.
  Canvas c(size, size);
  const double centre = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double r = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / centre;
      const double alpha = 0.72 * (1.0 - smoothstep(0.45, 0.97, r));
      c.at(x, y) = rgba(0.02, 0.02, 0.06, alpha);
    }
  return c;
}

Canvas block_shadow_picture(int size) {
  // A rounded square with a soft rim.
  Canvas c(size, size);
  const double centre = size / 2.0;
  const auto square = shapes::rounded_rect(centre, centre, centre * 0.78, centre * 0.78, centre * 0.22);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = square(x + 0.5, y + 0.5) / centre;  // in half-sizes, negative inside
      const double alpha = 0.62 * (1.0 - smoothstep(-0.2, 0.2, d));
      c.at(x, y) = rgba(0.02, 0.02, 0.06, alpha);
    }
  return c;
}

Canvas reach_marker_picture(int size) {
  // A bright sight ring with four ticks and a centre dot, each edged in dark so it stands out
  // against the pale box and the sky alike; a faint fill shows the spot itself.
  Canvas c(size, size);
  const double s = size, m = s / 2.0;
  const Rgba dark = rgba(0.05, 0.03, 0.0, 0.85);
  const Rgba bright = rgba(1.0, 0.82, 0.08, 1.0);
  const Rgba glow = rgba(1.0, 0.9, 0.3, 0.22);
  const double ring_r = s * 0.36, ring_w = s * 0.035, edge = s * 0.022;
  c.draw(shapes::circle(m, m, ring_r), glow);
  auto ticks = [&](double grow_by) {
    Shape all = shapes::ring(m, m, ring_r, ring_w + grow_by);
    all = shapes::unite(all, shapes::circle(m, m, s * 0.055 + grow_by));
    const double inner = s * 0.16, outer = s * 0.47;
    all = shapes::unite(all, shapes::capsule(m, m - outer, m, m - inner, ring_w * 0.8 + grow_by));
    all = shapes::unite(all, shapes::capsule(m, m + inner, m, m + outer, ring_w * 0.8 + grow_by));
    all = shapes::unite(all, shapes::capsule(m - outer, m, m - inner, m, ring_w * 0.8 + grow_by));
    all = shapes::unite(all, shapes::capsule(m + inner, m, m + outer, m, ring_w * 0.8 + grow_by));
    return all;
  };
  c.draw(ticks(edge), dark);
  c.draw(ticks(0.0), bright);
  return c;
}

bool generate_textures(OutputDir& out) {
  bool ok = out.write(data_path(DataFile::BALL_SHADOW_TEXTURE), encode_png(ball_shadow_picture(128)));
  ok = out.write(data_path(DataFile::BLOCK_SHADOW_TEXTURE), encode_png(block_shadow_picture(128))) && ok;
  ok = out.write(data_path(DataFile::BALL_REACH_MARKER_TEXTURE), encode_png(reach_marker_picture(128))) && ok;
  return ok;
}
