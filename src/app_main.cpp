// Entry point: build the game and run its frame loop. The program takes no arguments.
#include <cstdio>

#include "main.h"
#include "required_files.h"

int main() {
  try {
    Main app;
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
