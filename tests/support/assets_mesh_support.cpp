// Helpers shared by the data-file tests.
#include "support/assets_mesh_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace asset_test {

std::vector<Triangle> triangles_of(const engine::NodePath& root) {
  std::vector<Triangle> out;
  // Each node's net transform is multiplied by this inverse, which brings positions into root's
  // coordinates whatever transform root itself carries.
  const engine::Mat4 to_root = glm::inverse(root.get_net_transform());
  std::function<void(const engine::NodePath&)> walk = [&](const engine::NodePath& node) {
    if (auto geom = node.get_geom()) {
      const engine::Mat4 m = to_root * node.get_net_transform();
      // The inverse transpose keeps normals perpendicular under non-uniform scale, and w = 0 below
      // ignores translation.
      const engine::Mat4 normal_m = glm::transpose(glm::inverse(m));
      auto pos = [&](uint32_t i) {
        const auto& v = geom->vertices[i];
        return engine::Vec3(m * engine::Vec4(v.px, v.py, v.pz, 1.0));
      };
      auto nrm = [&](uint32_t i) {
        const auto& v = geom->vertices[i];
        return engine::Vec3(normal_m * engine::Vec4(v.nx, v.ny, v.nz, 0.0));
      };
      // Indices are read as a triangle list. k + 2 < size skips a trailing incomplete triple, and
      // an empty list adds nothing.
      for (size_t k = 0; k + 2 < geom->indices.size(); k += 3) {
        const uint32_t i = geom->indices[k], j = geom->indices[k + 1], l = geom->indices[k + 2];
        out.push_back({pos(i), pos(j), pos(l), nrm(i) + nrm(j) + nrm(l)});
      }
    }
    for (const auto& child : node.get_children()) walk(child);
  };
  walk(root);
  return out;
}

double signed_volume(const std::vector<Triangle>& triangles) {
  double volume = 0.0;
  // Each triangle adds the signed volume of its tetrahedron with the origin, and over a closed
  // mesh these sum to the enclosed volume.
  for (const auto& t : triangles) volume += glm::dot(t.a, glm::cross(t.b, t.c)) / 6.0;
  return volume;
}

engine::NodePath load_model(engine::Loader& loader, const std::string& path) {
  std::string error;
  engine::NodePath model = loader.load_model(path, &error);
  // EXPECT fails the caller with the loader's error but lets it keep running, and the empty model
  // is still returned.
  EXPECT_FALSE(model.is_empty()) << path << ": " << error;
  return model;
}

}  // namespace asset_test
