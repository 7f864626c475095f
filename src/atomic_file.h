// Replacing a file whole, so that a failure part-way never leaves a truncated save behind.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

struct AtomicFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the text to "<file>.tmp" in the same folder, flushes it to disk and renames it over the
// file. When the path is a symbolic link (or a chain of them) the file is the one the link names,
// and the link stays. The new file keeps the old one's permission bits. An existing regular file
// that this process may not both read and write (or whose owner bits deny it) is not replaced.
// On any failure the temporary file is removed, the old file stays as it was and AtomicFileError
// is thrown. Without `durable` nothing is flushed to disk, for files not worth the wait: after a
// power cut the new file may be missing or empty.
void replace_file_atomically(const std::filesystem::path& path, std::string_view text, bool durable = true);

// The path with every symbolic link at its end followed; the path itself when it is no link (or
// does not exist). Throws AtomicFileError for a loop of links.
std::filesystem::path file_behind_links(const std::filesystem::path& path);
