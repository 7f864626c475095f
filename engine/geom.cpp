// Mesh bounds, and handing GPU names of dying meshes and textures to the renderer.
#include "engine/geom.h"

#include <limits>

#include "engine/gpu_release.h"

namespace engine {

void Geom::compute_bounds() {
  constexpr double big = std::numeric_limits<double>::max();
  bounds.min = Vec3(big);
  bounds.max = Vec3(-big);
  for (const Vertex& v : vertices) {
    const Vec3 p(v.px, v.py, v.pz);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
}

Geom::~Geom() {
  queue_gpu_release(GpuObjectKind::VERTEX_ARRAY, gpu_vao);
  queue_gpu_release(GpuObjectKind::BUFFER, gpu_vbo);
  queue_gpu_release(GpuObjectKind::BUFFER, gpu_ebo);
}

Texture::~Texture() { queue_gpu_release(GpuObjectKind::TEXTURE, gpu_id); }

}  // namespace engine
