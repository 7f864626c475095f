// GPU objects outlive nothing: when a mesh or texture goes away its OpenGL names are queued here
// and the renderer deletes them at its next frame, with its context current.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

enum class GpuObjectKind { VERTEX_ARRAY, BUFFER, TEXTURE };

// Safe to call without a context; a name of 0 is ignored.
void queue_gpu_release(GpuObjectKind kind, uint32_t name);
std::vector<std::pair<GpuObjectKind, uint32_t>> take_gpu_releases();

}  // namespace engine
