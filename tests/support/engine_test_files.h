// Scratch files for engine tests: a private folder removed afterwards, and small writers.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchDir {
 public:
  ScratchDir() {
    static int n = 0;
    _path = std::filesystem::temp_directory_path() /
            ("orvanel_test_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::create_directories(_path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes the bytes to a file under the folder (making sub-folders) and returns its full path.
  std::string write(const std::string& relative, const std::string& bytes) const {
    const auto p = _path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return p.string();
  }
  std::string path(const std::string& relative = "") const { return (_path / relative).string(); }

 private:
  std::filesystem::path _path;
};

// PNG bytes of an RGBA image (rows from the top); defined in engine_loader_test.cpp.
std::string make_png(int width, int height, const std::string& rgba);
