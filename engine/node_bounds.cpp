// Tight bounds of a subtree. When the accumulated transform only scales and swaps axes (the
// usual case: no turn, or turns by right angles) the mesh's own box maps exactly, so only its
// eight corners are transformed; any other turn walks the vertices to stay tight.
#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

struct BoundsAccumulator {
  Bounds box;
  bool any = false;

  void add(const Vec3& p) {
    if (!any) {
      box.min = box.max = p;
      any = true;
      return;
    }
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
};

bool keeps_axes(const Mat4& m) {
  for (int c = 0; c < 3; ++c) {
    const Vec3 col(m[c]);
    const double big = std::max({std::abs(col.x), std::abs(col.y), std::abs(col.z)});
    const double eps = big * 1e-12;
    int nonzero = (std::abs(col.x) > eps) + (std::abs(col.y) > eps) + (std::abs(col.z) > eps);
    if (nonzero > 1) return false;
  }
  return true;
}

void add_geom(const Geom& g, const Mat4& m, BoundsAccumulator& acc) {
  if (g.vertices.empty()) return;
  const bool box_valid = g.bounds.min.x <= g.bounds.max.x && g.bounds.min.y <= g.bounds.max.y &&
                         g.bounds.min.z <= g.bounds.max.z;
  if (box_valid && keeps_axes(m)) {
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner((i & 1) ? g.bounds.max.x : g.bounds.min.x, (i & 2) ? g.bounds.max.y : g.bounds.min.y,
                        (i & 4) ? g.bounds.max.z : g.bounds.min.z);
      acc.add(Vec3(m * Vec4(corner, 1.0)));
    }
    return;
  }
  for (const Vertex& v : g.vertices) acc.add(Vec3(m * Vec4(v.px, v.py, v.pz, 1.0)));
}

// The node itself counts even when stashed (it was asked directly); stashed children don't.
void accumulate(const Node& n, const Mat4& m, BoundsAccumulator& acc) {
  if (const auto& geom = n.current_geom()) add_geom(*geom, m, acc);
  for (const auto& c : n.children) {
    if (c->stashed) continue;
    accumulate(*c, m * compose_transform(c->pos, c->hpr, c->scale), acc);
  }
}

std::optional<Bounds> bounds_with(const Node& n, const Mat4& m) {
  BoundsAccumulator acc;
  accumulate(n, m, acc);
  if (!acc.any) return std::nullopt;
  return acc.box;
}

}  // namespace

std::optional<Bounds> NodePath::get_tight_bounds() const {
  if (!_node) return std::nullopt;
  return bounds_with(*_node, get_mat());
}

std::optional<Bounds> NodePath::get_tight_bounds(const NodePath& other) const {
  if (!_node) return std::nullopt;
  const Mat4 other_net = other.is_empty() ? Mat4(1.0) : other.get_net_transform();
  return bounds_with(*_node, glm::inverse(other_net) * get_net_transform());
}

}  // namespace engine
