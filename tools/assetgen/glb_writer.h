// Writes a mesh as a glTF 2.0 binary file (.glb): one node, one mesh, one material, with
// positions, normals, vertex colours and indices. Output is byte for byte the same for the same
// mesh, so the build stays reproducible.
#pragma once

#include <string>

#include "mesh.h"

struct GlbMaterial {
  std::string name = "material";
  C4 base_colour{1.0, 1.0, 1.0, 1.0};
  double metallic = 0.0;
  double roughness = 0.6;
  bool blend = false;  // alpha blending (glTF alphaMode BLEND)
};

std::string write_glb(const std::string& name, const Mesh& mesh, const GlbMaterial& material);
