// Writing the tool's files, skipping those whose content has not changed.
#include "output_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

// A non-empty root gets a trailing slash so path_of can join by plain concatenation: "out" becomes
// "out/", and "models/field.glb" then maps to "out/models/field.glb". An empty root leaves paths
// relative to the working directory.
OutputDir::OutputDir(std::string root) : _root(std::move(root)) {
  if (!_root.empty() && _root.back() != '/') _root += '/';
}

std::string OutputDir::path_of(std::string_view relative) const { return _root + std::string(relative); }

// Binary mode keeps the bytes exact for the comparison in write; `out` is left untouched on any
// failure.
bool read_whole_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  out = buffer.str();
  return true;
}

// Every call counts as seen, but only a completed rename counts as written, so the difference is
// the number of files left alone.
bool OutputDir::write(std::string_view relative, std::string_view bytes) {
  ++_files_seen;
  const std::string target = path_of(relative);
  std::string existing;
  // A missing or unreadable target fails the read and falls through to a full write.
  if (read_whole_file(target, existing) && existing == bytes) return true;

  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (ec) {
    std::cerr << "assetgen: cannot create the folder for " << target << ": " << ec.message() << "\n";
    return false;
  }
  // Write beside the target and rename, so a half-written file never stands under the real name.
  const std::string temporary = target + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One check covers both a failed open and a short write; the stream closes at the end of this
    // block, before the rename.
    if (!out) {
      std::cerr << "assetgen: cannot write " << temporary << "\n";
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    std::cerr << "assetgen: cannot rename " << temporary << " to " << target << ": " << ec.message() << "\n";
    // Drops the leftover temporary so a failed run leaves no .tmp file beside the target.
    std::remove(temporary.c_str());
    return false;
  }
  ++_files_written;
  return true;
}

bool OutputDir::copy_from(const std::string& source, std::string_view relative) {
  std::string bytes;
  if (!read_whole_file(source, bytes)) {
    std::cerr << "assetgen: cannot read " << source << "\n";
    return false;
  }
  return write(relative, bytes);
}
