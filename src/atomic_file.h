// Replacing a file whole, so that a failure part-way never leaves a truncated save behind.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

struct AtomicFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the text to "<path>.tmp" in the same folder, flushes it to disk and renames it over the
// path. On any failure the temporary file is removed, the old file stays as it was and
// AtomicFileError is thrown.
void replace_file_atomically(const std::filesystem::path& path, std::string_view text);
