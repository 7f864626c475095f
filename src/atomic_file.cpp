// Temporary file, fsync, rename: the rename is the only step that touches the old file, and it
// either happens whole or not at all.
#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& what, int error) {
  throw AtomicFileError(what + ": " + std::strerror(error));
}

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("write", errno);
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// The rename itself lives in the folder's entry list; flushing the folder makes it survive a
// power cut. Some file systems refuse to open or flush a folder, which is no reason to fail.
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replace_file_atomically(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  // A leftover from an interrupted save is ours to drop. Creating the file afresh, never through a
  // link, keeps whatever stands at that name from steering the write into some other file.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) fail("open " + temporary.string(), errno);
  try {
    write_all(fd, text);
    if (::fsync(fd) != 0) fail("fsync", errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail("close", error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail("rename", error);
  }
  sync_folder(path.parent_path());
}
