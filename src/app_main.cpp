// Entry point: build the game and run its frame loop. The program takes no arguments.
#include <cstdio>

#include "main.h"

int main() {
  try {
    Main app;
    app.run();
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "orvanel: %s\n", e.what());
    return 1;
  }
  return 0;
}
