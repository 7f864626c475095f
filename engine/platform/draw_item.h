// One mesh as the renderer draws it this frame: everything it inherits from its ancestors,
// gathered from the scene graph.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/geom.h"

namespace engine {

struct DrawItem {
  const Geom* geom = nullptr;
  const Texture* texture = nullptr;
  const Material* material = nullptr;
  glm::mat4 mvp{1.0f};
  glm::mat4 world{1.0f};
  glm::mat3 normal_matrix{1.0f};
  glm::vec4 color{1.0f};
  bool use_vertex_color = true;
  glm::vec4 color_scale{1.0f};
  int light_set = -1;
  bool two_sided = false;
  bool depth_write = true;
  bool depth_test = true;
  bool mirrored = false;  // negative scale: the winding of its triangles is reversed
  bool clipped = false;
  glm::ivec4 scissor{0};          // x, y, width, height in framebuffer pixels
  float depth = 0.0f;             // distance along the camera's view direction
  bool surrounds_camera = false;  // a sky around the camera: hidden wherever anything is in front
  int draw_order = 0;
  uint32_t sequence = 0;  // scene-graph order, to keep sorting stable
};

}  // namespace engine
