// Images decoded ahead of time on a helper thread, for one application's context
// (EngineContext::preload_textures): while the window and its OpenGL context are being made, the
// other core decodes the first screen's pictures, and the loader later takes them ready-made.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/geom.h"

namespace engine {

class TexturePreloader {
 public:
  TexturePreloader() = default;
  ~TexturePreloader() { discard(); }
  TexturePreloader(const TexturePreloader&) = delete;
  TexturePreloader& operator=(const TexturePreloader&) = delete;

  // Starts decoding these files (resolved paths; empty ones are skipped) on one helper thread,
  // in order.
  void add(const std::vector<std::string>& resolved_paths);
  // The image preloaded for this resolved path, waiting for it if it is still being decoded;
  // nullptr when it was never asked for or could not be decoded. Each is handed out once.
  std::shared_ptr<Texture> take(const std::string& resolved);
  // Waits for the helper threads and drops whatever nobody took.
  void discard();

 private:
  std::mutex _mutex;
  std::map<std::string, std::shared_future<std::shared_ptr<Texture>>> _pending;
  std::vector<std::thread> _threads;
};

}  // namespace engine
