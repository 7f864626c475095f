// Entry point: read the command line, find the data, build the game and run its frame loop.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "data_folder.h"
#include "engine/preload.h"
#include "main.h"
#include "required_files.h"

int main(int argc, char** argv) {
  const std::string program = "orvanel";
  const CommandLine options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (auto status = answer_without_playing(options, program)) return *status;
  if (auto error = use_data_folder(options.data_dir)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error->c_str());
    return 1;
  }
  engine::WindowStart start;
  start.fullscreen = !options.windowed;
  try {
    // The pictures decode on the other core while the window and its OpenGL context are made.
    engine::preload_textures(start_up_images());
    Main app(engine::WindowMode::Window, start);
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
