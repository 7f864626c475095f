// Rectangles and bevelled frames for the widgets.
#include "engine/gui/gui_geom.h"

#include <algorithm>

namespace engine::gui {
namespace {

// A vertex at y = 0 in the x-z plane with normal (0, -1, 0), facing -y; the fields follow Vertex's
// order: position, normal, uv, colour.
Vertex vertex(double x, double z, double u, double v, const Vec4& c) {
  return Vertex{float(x), 0.0f,     float(z),   0.0f,       -1.0f,      0.0f,
                float(u), float(v), float(c.r), float(c.g), float(c.b), float(c.a)};
}

// A quad from four corners given counter-clockwise as seen from -y.
void add_quad(Geom& g, const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Vec4& color) {
  // Indices are offset by the vertices already present, so each quad refers to its own four
  // corners and forms two triangles, 0-1-2 and 0-2-3.
  const auto base = uint32_t(g.vertices.size());
  for (const Vec2* p : {&a, &b, &c, &d}) g.vertices.push_back(vertex(p->x, p->y, 0.0, 0.0, color));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) g.indices.push_back(base + i);
}

Vec4 shade(const Vec4& c, double factor) {
  return Vec4(std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0),
              std::clamp(c.b * factor, 0.0, 1.0), c.a);
}

}  // namespace

// The corners run bottom-left, bottom-right, top-right, top-left (f.x left, f.y right, f.z bottom,
// f.w top), so uv goes from (0,0) to (1,1).
std::shared_ptr<Geom> make_rect_geom(const Vec4& f, const Vec4& color) {
  auto g = std::make_shared<Geom>();
  g->vertices = {vertex(f.x, f.z, 0.0, 0.0, color), vertex(f.y, f.z, 1.0, 0.0, color),
                 vertex(f.y, f.w, 1.0, 1.0, color), vertex(f.x, f.w, 0.0, 1.0, color)};
  g->indices = {0, 1, 2, 0, 2, 3};
  g->compute_bounds();
  return g;
}

std::shared_ptr<Geom> make_bevel_geom(const Vec4& f, double border, const Vec4& color, bool sunken) {
  const double l = f.x, r = f.y, b = f.z, t = f.w;
  // The border is kept to at most half the smaller side so the inner face cannot turn inside out;
  // for example, a frame 0.4 wide and 0.1 tall with border 0.08 gets 0.05, and its face shrinks to
  // a line.
  const double w = std::clamp(border, 0.0, std::min(r - l, t - b) / 2.0);
  const Vec4 light = shade(color, 1.35), dark = shade(color, 0.55);
  const Vec4& top_left = sunken ? dark : light;
  const Vec4& bottom_right = sunken ? light : dark;
  auto g = std::make_shared<Geom>();
  // The face, then the four edges as trapezoids meeting at the corners' diagonals.
  add_quad(*g, {l + w, b + w}, {r - w, b + w}, {r - w, t - w}, {l + w, t - w}, color);
  // Each edge runs along the full outer side and the inset inner side, with slanted ends.
  add_quad(*g, {l, b}, {r, b}, {r - w, b + w}, {l + w, b + w}, bottom_right);  // bottom
  add_quad(*g, {r - w, b + w}, {r, b}, {r, t}, {r - w, t - w}, bottom_right);  // right
  add_quad(*g, {l + w, t - w}, {r - w, t - w}, {r, t}, {l, t}, top_left);      // top
  add_quad(*g, {l, b}, {l + w, b + w}, {l + w, t - w}, {l, t}, top_left);      // left
  g->compute_bounds();
  return g;
}

void set_shape(const NodePath& np, std::shared_ptr<const Geom> geom, double alpha) {
  np.set_geom(std::move(geom));
  // Blending is switched on only when the colour is translucent.
  np.set_transparency(alpha < 1.0);
}

}  // namespace engine::gui
