// The queue of GPU names waiting for the renderer to delete them.
#include "engine/gpu_release.h"

#include <mutex>

namespace engine {

namespace {

struct ReleaseQueue {
  std::mutex mutex;
  std::vector<std::pair<GpuObjectKind, uint32_t>> names;
};

// Process-wide, one of the two pieces of engine state that are (the mixer's device is the other):
// a mesh or texture is plain data that knows nothing of the renderer that uploaded it and dies
// wherever its last holder lets go, after its application perhaps, so its OpenGL names can only
// wait here for the renderer of the one real window a process opens. Never destroyed: meshes
// held by static caches may die after every other static object.
ReleaseQueue& release_queue() {
  static ReleaseQueue* q = new ReleaseQueue;
  return *q;
}

}  // namespace

void queue_gpu_release(GpuObjectKind kind, uint32_t name) {
  if (name == 0) return;
  ReleaseQueue& q = release_queue();
  std::lock_guard lock(q.mutex);
  q.names.emplace_back(kind, name);
}

std::vector<std::pair<GpuObjectKind, uint32_t>> take_gpu_releases() {
  ReleaseQueue& q = release_queue();
  std::lock_guard lock(q.mutex);
  std::vector<std::pair<GpuObjectKind, uint32_t>> out;
  out.swap(q.names);
  return out;
}

}  // namespace engine
