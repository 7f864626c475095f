// Temporary file, fsync, rename: the rename is the only step that touches the old file, and it
// either happens whole or not at all. Putting aside never replaces: a name that is taken is
// skipped, whatever stands there.
#include "records/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// What a file that is not a regular file is, in words for the reason a save was not written.
const char* kind_of_file(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Enough free names for any folder a player keeps; beyond them something else is wrong.
constexpr int MAX_ASIDE_NAMES = 1000;

std::filesystem::path aside_name(const std::filesystem::path& aside, int number) {
  if (number == 1) return aside;
  std::filesystem::path name = aside;
  name += "-" + std::to_string(number);
  return name;
}

// Renames without replacing: false when the new name is taken.
bool rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) fail("rename " + from.string() + " to " + to.string(), errno);
  // A file system without the no-replace rename: a second name (which never replaces either),
  // then the first one dropped.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    fail("rename " + from.string() + " to " + to.string(), errno);
  }
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    fail("rename " + from.string() + " to " + to.string(), error);
  }
  return true;
}

}  // namespace

std::filesystem::path temporary_path_for(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + ".tmp";
  return temporary;
}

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
  if (::lstat(target.c_str(), &old) == 0) {
    // Only a file the game can read back is its to replace. A FIFO, device, socket or folder is
    // something the player put there on purpose (a link to /dev/null switches saving off); a
    // rename over it would replace the node itself.
    if (!S_ISREG(old.st_mode))
      throw AtomicFileError(target.string() + " is " + kind_of_file(old.st_mode) +
                            ", not a file the game can replace");
    // A file the player made read-only, or one this game may not read, is not the game's to
    // replace: the save fails and the file stays. The owner's own bits count even for root,
    // who passes every access check.
    const bool owner_denied =
        ::geteuid() == old.st_uid && (old.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR);
    if (owner_denied || ::access(target.c_str(), R_OK | W_OK) != 0)
      fail("replace " + target.string(), EACCES);
    mode = old.st_mode & 07777;
    keep_mode = true;
  } else if (errno != ENOENT) {
    fail("replace " + target.string(), errno);
  }

  const std::filesystem::path temporary = temporary_path_for(target);
  // A leftover of this very process number is from a save that was cut short; it is ours to drop.
  // Creating the file afresh, never through a link, keeps whatever stands at that name from
  // steering the write into some other file.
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

std::filesystem::path move_aside(const std::filesystem::path& path, const std::filesystem::path& aside) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) fail("move " + path.string(), errno);
  // A link, a folder or a node is the player's own arrangement, never the game's to move.
  if (!S_ISREG(info.st_mode))
    throw AtomicFileError(path.string() + " is " +
                          (S_ISLNK(info.st_mode) ? "a link" : kind_of_file(info.st_mode)) +
                          ", not a file the game moves");
  for (int number = 1; number <= MAX_ASIDE_NAMES; ++number) {
    const std::filesystem::path name = aside_name(aside, number);
    if (rename_without_replacing(path, name)) {
      sync_folder(path.parent_path());
      return name;
    }
  }
  fail("move " + path.string(), EEXIST);
}

std::filesystem::path copy_aside(const std::filesystem::path& path, const std::filesystem::path& aside) {
  // Non-blocking, so that a FIFO standing at the name can't hold the game up.
  const int source = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (source < 0) fail("copy " + path.string(), errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } source_closer{source};
  struct stat info {};
  if (::fstat(source, &info) != 0) fail("copy " + path.string(), errno);
  if (!S_ISREG(info.st_mode))
    throw AtomicFileError(path.string() + " is " + kind_of_file(info.st_mode) + ", not a file to copy");
  for (int number = 1; number <= MAX_ASIDE_NAMES; ++number) {
    const std::filesystem::path name = aside_name(aside, number);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fail("open " + name.string(), errno);
    }
    try {
      // The copy keeps who may read it: it holds the same saves.
      if (::fchmod(fd, info.st_mode & 07777) != 0) fail("chmod", errno);
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0) {
          if (errno == EINTR) continue;
          fail("read " + path.string(), errno);
        }
        if (got == 0) break;
        write_all(fd, std::string_view(buffer, static_cast<size_t>(got)));
      }
      if (::fsync(fd) != 0) fail("fsync", errno);
    } catch (...) {
      ::close(fd);
      ::unlink(name.c_str());
      throw;
    }
    if (::close(fd) != 0) {
      const int error = errno;
      ::unlink(name.c_str());
      fail("close", error);
    }
    sync_folder(name.parent_path());
    return name;
  }
  fail("copy " + path.string(), EEXIST);
}
