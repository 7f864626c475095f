// Images decoded ahead of time on a helper thread. A program that knows which pictures its first
// screen needs names them before it opens its window; while the window and its OpenGL context
// are being made, the other core decodes them, and the loader later takes them ready-made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geom.h"

namespace engine {

// Starts decoding the named image files (data paths, as given to the loader) on one helper
// thread, in order. Files that can't be found are left for the loader to report. Calling it
// again adds to the queue.
void preload_textures(const std::vector<std::string>& paths);

// The loader's side: the image preloaded for this resolved path, waiting for it if it is still
// being decoded; nullptr when it was never asked for or could not be decoded (the loader then
// reads the file itself and reports the failure). Each preloaded image is handed out once.
std::shared_ptr<Texture> take_preloaded_texture(const std::string& resolved);

// Waits for the helper thread and drops whatever nobody took.
void discard_preloaded_textures();

}  // namespace engine
