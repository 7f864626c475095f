// Small pieces the game benchmarks share.
#pragma once

#include <filesystem>
#include <string>

#include "app/main.h"
#include "engine/events.h"

namespace bench {

// Save files are read from the working folder at start-up: keep the machine's own out of the
// benchmark by working in an empty folder of its own, removed afterwards.
struct ScratchWorkingFolder {
  explicit ScratchWorkingFolder(const std::string& name) : previous(std::filesystem::current_path()) {
    folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  ~ScratchWorkingFolder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path previous, folder;
};

// A left click where the pointer is.
inline void click(Main& app) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MOUSE_DOWN;
  ev.key = "mouse1";
  app.inject(ev);
  ev.kind = engine::InputEvent::Kind::MOUSE_UP;
  app.inject(ev);
}

}  // namespace bench
