// Entry point: build the game and run its frame loop. The program takes no arguments.
#include <cstdio>

#include "engine/preload.h"
#include "main.h"
#include "required_files.h"

int main() {
  try {
    // The pictures decode on the other core while the window and its OpenGL context are made.
    engine::preload_textures(start_up_images());
    Main app;
    engine::discard_preloaded_textures();
    app.run();
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "orvanel: %s\n", e.what());
    return 1;
  } catch (const RequiredFileError& e) {
    std::fprintf(stderr, "orvanel: %s\n", e.what());
    return 1;
  }
  return 0;
}
