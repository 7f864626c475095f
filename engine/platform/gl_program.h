// The shader programs nodes are drawn with: lit or unlit, vertex or flat colour, colour scale,
// in two builds, with and without a texture. Needs a current OpenGL 3.3 context.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct GlProgram {
  uint32_t id = 0;
  // Uniform locations.
  int mvp = -1, normal_matrix = -1;
  int use_vertex_color = -1, flat_color = -1, color_scale = -1;
  int lit = -1, ambient_light = -1, light_color = -1, light_dir = -1;
  int has_material = -1, mat_ambient = -1, mat_diffuse = -1, mat_emission = -1;
  int texture = -1;

  // Compiles and links; on failure returns false and says why in `error`.
  bool build(bool textured, std::string& error);
  void destroy();
};

// Vertex attribute slots shared by the program and the vertex arrays.
enum VertexAttribute : uint32_t { ATTRIB_POSITION = 0, ATTRIB_NORMAL = 1, ATTRIB_UV = 2, ATTRIB_COLOR = 3 };

}  // namespace engine
