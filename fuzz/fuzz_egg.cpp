// Feeds arbitrary bytes to the sky model's text reader and to the MP3 length reader. Neither may
// crash, hang or run away with memory; a model that is accepted must be a sound mesh: whole
// triangles, indices inside their vertices, finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio_internal.h"
#include "engine/context.h"
#include "engine/loader.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void check_tree(const engine::NodePath& n) {
  if (auto g = n.get_geom()) {
    require(g->indices.size() % 3 == 0);
    for (uint32_t i : g->indices) require(i < g->vertices.size());
    for (const auto& v : g->vertices) {
      require(std::isfinite(v.px) && std::isfinite(v.py) && std::isfinite(v.pz));
      require(std::isfinite(v.nx) && std::isfinite(v.ny) && std::isfinite(v.nz));
    }
  }
  for (const auto& c : n.get_children()) check_tree(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  static const auto context = engine::EngineContext::create();
  static engine::Loader loader(*context);
  std::string error;
  engine::NodePath model = engine::parse_egg(bytes, "/nonexistent-orvanel-fuzz", loader, &error);
  if (model.is_empty()) {
    require(!error.empty());
  } else {
    check_tree(model);
  }
  const double seconds = engine::mp3_duration_seconds(bytes);
  require(std::isfinite(seconds) && seconds >= 0.0);
  return 0;
}
