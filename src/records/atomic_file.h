// Replacing a file whole, so that a failure part-way never leaves a truncated save behind, and
// putting a file aside under a new name without ever replacing anything.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

struct AtomicFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the text to a temporary file beside the file (temporary_path_for), flushes it to disk and
// renames it over the file. When the path is a symbolic link (or a chain of them) the file is the
// one the link names, and the link stays. The new file keeps the old one's permission bits. Only a
// regular file (or nothing) is replaced: a folder, device, FIFO or socket at the path or behind
// its links is left as it is, and so is an existing regular file that this process may not both
// read and write (or whose owner bits deny it). On any failure the temporary file is removed, the
// old file stays as it was and AtomicFileError is thrown, saying why. Without `durable` nothing is
// flushed to disk, for files not worth the wait: after a power cut the new file may be missing or
// empty.
void replace_file_atomically(const std::filesystem::path& path, std::string_view text, bool durable = true);

// "<file name>.<process id>.tmp" beside the file: two games writing in one folder never share a
// temporary file, and a leftover names the process that left it.
std::filesystem::path temporary_path_for(const std::filesystem::path& file);

// The path with every symbolic link at its end followed; the path itself when it is no link (or
// does not exist). Throws AtomicFileError for a loop of links.
std::filesystem::path file_behind_links(const std::filesystem::path& path);

// Renames the regular file at `path` (not a link) to the first free name of `aside`, "aside-2",
// "aside-3", … in the same file system, never replacing anything that stands there. Returns the
// name it took; throws AtomicFileError when the file is not a regular file or can't be renamed.
std::filesystem::path move_aside(const std::filesystem::path& path, const std::filesystem::path& aside);

// Copies the regular file at `path` (through links), whatever its size, flushed to disk, to a new
// file at the first free name of `aside`, "aside-2", …, never replacing anything. Returns the name
// it took; throws AtomicFileError (a missing file is ENOENT in its message).
std::filesystem::path copy_aside(const std::filesystem::path& path, const std::filesystem::path& aside);
