// A fresh folder per test under the system's temporary folder, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder {
 public:
  // mkdtemp rewrites the trailing XXXXXX in the string's own buffer and creates a folder of that
  // unique name, which is why the string is mutable. If it fails, construction throws.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanel_test_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  ~TempFolder() {
    // The error_code form keeps the destructor from throwing when removal fails or the folder is
    // already gone.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  // Copies are deleted so that only one object ever removes the folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

inline void put_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
