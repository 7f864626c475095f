// Test helpers for the data files: the triangles of a loaded model in the model's coordinates,
// and small geometry measures over them.
#pragma once

#include <string>
#include <vector>

#include "engine/loader.h"
#include "engine/node.h"

namespace asset_test {

struct Triangle {
  engine::Vec3 a, b, c;
  engine::Vec3 normal_sum;  // of the stored vertex normals
  engine::Vec3 winding_normal() const { return glm::cross(b - a, c - a); }
  engine::Vec3 centre() const { return (a + b + c) / 3.0; }
};

// Every triangle under `root`, with positions in root's own coordinates.
std::vector<Triangle> triangles_of(const engine::NodePath& root);

// Volume enclosed by the triangles, positive when they face outward.
double signed_volume(const std::vector<Triangle>& triangles);

// Loads a model from the build's data files; fails the calling test when it can't.
engine::NodePath load_model(engine::Loader& loader, const std::string& path);

}  // namespace asset_test
