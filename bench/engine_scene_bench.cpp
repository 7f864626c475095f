// Scene-graph queries the play loop makes many times per frame: world matrices and tight bounds.
#include <benchmark/benchmark.h>

#include "engine/node.h"

using namespace engine;

namespace {

// A sphere-like mesh of about the ball model's size (1200 vertices).
std::shared_ptr<Geom> make_mesh(int rings, int segments) {
  auto g = std::make_shared<Geom>();
  for (int r = 0; r <= rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const double t = 3.14159265 * r / rings, p = 6.2831853 * s / segments;
      const float x = float(std::sin(t) * std::cos(p)), y = float(std::sin(t) * std::sin(p)),
                  z = float(std::cos(t));
      g->vertices.push_back({x, y, z, x, y, z, 0, 0, 1, 1, 1, 1});
    }
  }
  g->compute_bounds();
  return g;
}

struct Chain {
  NodePath root{"render"};
  NodePath leaf;
  NodePath mid;
  Chain() {
    NodePath n = root;
    for (int i = 0; i < 6; ++i) {
      n = n.attach_new_node("n" + std::to_string(i));
      n.set_pos(i, 0, 0);
      n.set_h(10.0 * i);
      if (i == 2) mid = n;
    }
    leaf = n;
    leaf.set_geom(make_mesh(34, 36));
  }
};

void BM_NetTransformUnchanged(benchmark::State& state) {
  Chain c;
  for (auto _ : state) benchmark::DoNotOptimize(c.leaf.get_net_transform());
}
BENCHMARK(BM_NetTransformUnchanged);

void BM_NetTransformAfterAncestorMoves(benchmark::State& state) {
  Chain c;
  double x = 0.0;
  for (auto _ : state) {
    c.mid.set_x(x += 0.001);
    benchmark::DoNotOptimize(c.leaf.get_net_transform());
  }
}
BENCHMARK(BM_NetTransformAfterAncestorMoves);

// Unturned or turned by right angles: the mesh's own box is transformed (the usual case).
void BM_TightBoundsAxisAligned(benchmark::State& state) {
  NodePath root("render");
  NodePath ball = root.attach_new_node("ball");
  ball.set_geom(make_mesh(34, 36));
  ball.set_pos(3, 4, 5);
  ball.set_h(90);
  for (auto _ : state) benchmark::DoNotOptimize(ball.get_tight_bounds(root));
}
BENCHMARK(BM_TightBoundsAxisAligned);

// Turned at an odd angle: every vertex is transformed to keep the box tight.
void BM_TightBoundsTurned(benchmark::State& state) {
  NodePath root("render");
  NodePath ball = root.attach_new_node("ball");
  ball.set_geom(make_mesh(34, 36));
  ball.set_hpr(17, 23, 5);
  for (auto _ : state) benchmark::DoNotOptimize(ball.get_tight_bounds(root));
}
BENCHMARK(BM_TightBoundsTurned);

}  // namespace
