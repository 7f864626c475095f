// A plain box mesh standing in for a loaded model in tests, so bounds-driven code has a body.
#pragma once

#include <memory>

#include "engine/geom.h"
#include "engine/node.h"

inline engine::NodePath make_box_model(const engine::Vec3& half, const char* name = "box") {
  auto geom = std::make_shared<engine::Geom>();
  for (int i = 0; i < 8; ++i) {
    engine::Vertex v{};
    v.px = static_cast<float>((i & 1) ? half.x : -half.x);
    v.py = static_cast<float>((i & 2) ? half.y : -half.y);
    v.pz = static_cast<float>((i & 4) ? half.z : -half.z);
    v.r = v.g = v.b = v.a = 1.0f;
    geom->vertices.push_back(v);
  }
  const uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& f : faces) geom->indices.insert(geom->indices.end(), f, f + 3);
  geom->compute_bounds();
  engine::NodePath model(name);
  model.set_geom(geom);
  return model;
}
