// Where the tool writes: a folder beside the game binary. Files are written only when their
// bytes differ from what is already there, so a rebuild leaves unchanged files (and their
// times) alone while the result stays byte for byte the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class OutputDir {
 public:
  explicit OutputDir(std::string root);

  const std::string& root() const { return _root; }
  std::string path_of(std::string_view relative) const;

  // Writes `bytes` to root/relative, creating folders. False (with a message on stderr) on failure.
  bool write(std::string_view relative, std::string_view bytes);
  // Copies a whole file from anywhere into root/relative.
  bool copy_from(const std::string& source, std::string_view relative);

  size_t files_seen() const { return _files_seen; }
  size_t files_written() const { return _files_written; }

 private:
  std::string _root;
  size_t _files_seen = 0;
  size_t _files_written = 0;
};

// Whole file as bytes; false when it can't be read.
bool read_whole_file(const std::string& path, std::string& out);
