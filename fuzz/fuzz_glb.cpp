// Feeds arbitrary bytes to the glTF binary reader: the checks of stated sizes, then assimp. It may
// neither crash, hang nor ask for memory by a size the bytes only claim; a model it accepts must
// be a sound mesh: whole triangles, indices inside their vertices, finite values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/loader_internal.h"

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
  std::string error;
  const engine::NodePath model = engine::load_glb_bytes(bytes, "fuzz.glb", &error);
  if (model.is_empty()) {
    require(!error.empty() && error.find('\n') == std::string::npos);
  } else {
    check_tree(model);
  }
  return 0;
}
