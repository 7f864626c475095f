// The helper thread that decodes pictures before the loader asks for them.
#include "engine/preload.h"

#include <filesystem>
#include <utility>

#include "engine/loader.h"
#include "engine/mipmap.h"

namespace engine {

namespace {

struct Job {
  std::string resolved;
  std::promise<std::shared_ptr<Texture>> result;
};

// Normalises the path, so "a/./b.png" and "a/b.png" share one entry in _pending; an empty path
// stays empty, and add() skips it.
std::string key(const std::string& resolved) {
  return resolved.empty() ? resolved : std::filesystem::path(resolved).lexically_normal().string();
}

}  // namespace

void TexturePreloader::add(const std::vector<std::string>& resolved_paths) {
  std::vector<Job> jobs;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const std::string& path : resolved_paths) {
      const std::string resolved = key(path);
      // A path already pending, from this call or an earlier one, keeps its first job and is not
      // decoded twice.
      if (resolved.empty() || _pending.count(resolved)) continue;
      Job job{resolved, {}};
      _pending.emplace(resolved, job.result.get_future().share());
      jobs.push_back(std::move(job));
    }
  }
  if (jobs.empty()) return;
  // One thread per call: the callers name a handful of files once, at start-up.
  _threads.emplace_back([jobs = std::move(jobs)]() mutable {
    for (Job& job : jobs) {
      std::shared_ptr<Texture> tex;
      std::string bytes;
      // A failed read or decode leaves tex null, but set_value still runs, so take() gets nullptr
      // instead of waiting forever.
      if (read_file_bytes(job.resolved, bytes)) tex = decode_image(bytes, job.resolved);
      if (tex && tex->mipmaps) make_smaller_levels(*tex);
      job.result.set_value(std::move(tex));
    }
  });
}

std::shared_ptr<Texture> TexturePreloader::take(const std::string& resolved) {
  std::shared_future<std::shared_ptr<Texture>> result;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_pending.empty()) return nullptr;
    auto it = _pending.find(key(resolved));
    if (it == _pending.end()) return nullptr;
    result = it->second;
    // Erasing the entry hands each image out once. get() waits after the lock is released, so a
    // slow decode does not block add() or other take() calls.
    _pending.erase(it);
  }
  return result.get();
}

void TexturePreloader::discard() {
  // Joining first means each job's value has been set before _pending is cleared.
  for (std::thread& t : _threads)
    if (t.joinable()) t.join();
  _threads.clear();
  std::lock_guard<std::mutex> lock(_mutex);
  _pending.clear();
}

}  // namespace engine
