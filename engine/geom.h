// Geometry and surface data shared by scene-graph nodes: meshes, textures and materials.
// A mesh or texture loaded once is shared by every node that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace engine {

struct Vertex {
  float px, py, pz;  // position
  float nx, ny, nz;  // normal
  float u, v;        // texture coordinate: (0,0) the image's bottom-left, (1,1) its top-right
  float r, g, b, a;  // vertex colour (multiplied with the node colour)
};

// Triangle mesh in the owning node's coordinates.
struct Geom {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from the front
  Bounds bounds;                  // of the vertices; call compute_bounds() after filling
  void compute_bounds();

  // Owned by the renderer: GPU handles and a revision that tells it to upload again.
  uint64_t revision = 1;
  mutable uint32_t gpu_vao = 0, gpu_vbo = 0, gpu_ebo = 0;
  mutable uint64_t gpu_revision = 0;
  mutable uint32_t gpu_index_count = 0;  // what was uploaded; 0 when the indices were unusable
  ~Geom();
};

// RGBA8 image, rows from the top.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  bool has_alpha = false;       // any pixel with alpha below 255
  bool repeat = false;          // wrap mode: repeat, or clamp to edge
  bool mipmaps = true;
  // Whether the pixels stay in memory once uploaded. Pictures read from files never change, and
  // drop theirs (the GPU has a copy); a texture drawn into (the font atlas) keeps them.
  bool keep_pixels = true;
  // The file the pixels came from, when they were read from one: a picture not yet drawn may let
  // its pixels go (Loader::release_undrawn_pixels) and is read again when it is first drawn.
  std::string source_path;
  // The mipmap levels below the full picture, when they were made ahead of the upload (off the
  // drawing thread); they belong to the pixels of `levels_revision` only. Dropped on upload.
  std::vector<std::vector<uint8_t>> smaller_levels;
  uint64_t levels_revision = 0;

  uint64_t revision = 1;  // bump after changing pixels so the renderer uploads again
  mutable uint32_t gpu_id = 0;
  mutable uint64_t gpu_revision = 0;
  ~Texture();
};

struct Material {
  Vec4 ambient{1.0, 1.0, 1.0, 1.0};
  Vec4 diffuse{1.0, 1.0, 1.0, 1.0};
  Vec4 emission{0.0, 0.0, 0.0, 1.0};
  Vec4 specular{0.0, 0.0, 0.0, 1.0};
  double shininess = 0.0;
};

}  // namespace engine
