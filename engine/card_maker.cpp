// CardMaker: a flat quad in the x-z plane whose front faces -y, towards a default camera.
#include "engine/node.h"

namespace engine {

void CardMaker::set_frame(double left, double right, double bottom, double top) {
  _frame = Vec4(left, right, bottom, top);
}

void CardMaker::set_uv_range(const Vec2& ll, const Vec2& ur) {
  _uv_ll = ll;
  _uv_ur = ur;
}

void CardMaker::set_color(const Vec4& c) { _color = c; }

NodePath CardMaker::generate() const {
  auto g = std::make_shared<Geom>();
  const float l = float(_frame.x), r = float(_frame.y), b = float(_frame.z), t = float(_frame.w);
  const float u0 = float(_uv_ll.x), v0 = float(_uv_ll.y), u1 = float(_uv_ur.x), v1 = float(_uv_ur.y);
  const float cr = float(_color.r), cg = float(_color.g), cb = float(_color.b), ca = float(_color.a);
  // Seen from -y, +x is to the right and +z up: this order runs counter-clockwise.
  g->vertices = {
      {l, 0.f, b, 0.f, -1.f, 0.f, u0, v0, cr, cg, cb, ca},
      {r, 0.f, b, 0.f, -1.f, 0.f, u1, v0, cr, cg, cb, ca},
      {r, 0.f, t, 0.f, -1.f, 0.f, u1, v1, cr, cg, cb, ca},
      {l, 0.f, t, 0.f, -1.f, 0.f, u0, v1, cr, cg, cb, ca},
  };
  g->indices = {0, 1, 2, 0, 2, 3};
  g->compute_bounds();
  NodePath np(_name);
  np.set_geom(std::move(g));
  return np;
}

}  // namespace engine
