// Temporary file, fsync, rename: the rename is the only step that touches the old file, and it
// either happens whole or not at all.
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::filesystem::path file_behind_links(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  // As many links as the system itself follows before it calls it a loop.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) fail("read link " + at.string(), ec.value());
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  fail("follow " + path.string(), ELOOP);
}

void replace_file_atomically(const std::filesystem::path& path, std::string_view text, bool durable) {
  // A save that is a link to a file elsewhere stays a link: the file it names is the one replaced,
  // through a temporary file in that file's own folder (a rename can't cross file systems).
  const std::filesystem::path target = file_behind_links(path);
  mode_t mode = 0644;
  bool keep_mode = false;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // A file the player made read-only, or one this game may not read, is not the game's to
    // replace: the save fails and the file stays. The owner's own bits count even for root,
    // who passes every access check.
    const bool owner_denied =
        ::geteuid() == old.st_uid && (old.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR);
    if (owner_denied || ::access(target.c_str(), R_OK | W_OK) != 0)
      fail("replace " + target.string(), EACCES);
    mode = old.st_mode & 07777;
    keep_mode = true;
  }

  std::filesystem::path temporary = target;
  temporary += ".tmp";
  // A leftover from an interrupted save is ours to drop. Creating the file afresh, never through a
  // link, keeps whatever stands at that name from steering the write into some other file.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) fail("open " + temporary.string(), errno);
  try {
    // The new file is the old one's successor: it keeps who may read it.
    if (keep_mode && ::fchmod(fd, mode) != 0) fail("chmod", errno);
    write_all(fd, text);
    if (durable && ::fsync(fd) != 0) fail("fsync", errno);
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
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail("rename", error);
  }
  if (durable) sync_folder(target.parent_path());
}
