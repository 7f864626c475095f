// Moves meshes and textures to the GPU when they are first drawn or have changed (by revision),
// and deletes the GPU names of meshes and textures that went away. Needs a current context.
#pragma once

#include "engine/geom.h"

namespace engine {

// True when the mesh can be drawn (uploaded, with indices that all name a vertex).
bool ensure_geom_uploaded(const Geom& geom);
// True when the texture can be bound (uploaded, with as many pixels as its size says).
bool ensure_texture_uploaded(const Texture& texture);
// Deletes everything queued for release since the last call.
void release_queued_gpu_objects();

}  // namespace engine
