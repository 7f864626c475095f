// The queue of GPU names waiting for the renderer to delete them.
#include "engine/gpu_release.h"

#include <mutex>

namespace engine {

namespace {

struct ReleaseQueue {
  std::mutex mutex;
  std::vector<std::pair<GpuObjectKind, uint32_t>> names;
};

// Never destroyed: meshes held by static caches may die after every other static object.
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
