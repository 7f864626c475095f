// CardMaker: a flat quad in the x-z plane whose front faces -y, towards a default camera.
#include "engine/node.h"

namespace engine {

void CardMaker::set_frame(double left, double right, double bottom, double top) {
  frame_ = Vec4(left, right, bottom, top);
}

void CardMaker::set_uv_range(const Vec2& ll, const Vec2& ur) {
  uv_ll_ = ll;
  uv_ur_ = ur;
}

void CardMaker::set_color(const Vec4& c) { color_ = c; }

NodePath CardMaker::generate() const {
  auto g = std::make_shared<Geom>();
  const float l = float(frame_.x), r = float(frame_.y), b = float(frame_.z), t = float(frame_.w);
  const float u0 = float(uv_ll_.x), v0 = float(uv_ll_.y), u1 = float(uv_ur_.x), v1 = float(uv_ur_.y);
  const float cr = float(color_.r), cg = float(color_.g), cb = float(color_.b), ca = float(color_.a);
  // Seen from -y, +x is to the right and +z up: this order runs counter-clockwise.
  g->vertices = {
      {l, 0.f, b, 0.f, -1.f, 0.f, u0, v0, cr, cg, cb, ca},
      {r, 0.f, b, 0.f, -1.f, 0.f, u1, v0, cr, cg, cb, ca},
      {r, 0.f, t, 0.f, -1.f, 0.f, u1, v1, cr, cg, cb, ca},
      {l, 0.f, t, 0.f, -1.f, 0.f, u0, v1, cr, cg, cb, ca},
  };
  g->indices = {0, 1, 2, 0, 2, 3};
  g->compute_bounds();
  NodePath np(name_);
  np.set_geom(std::move(g));
  return np;
}

}  // namespace engine
