// The lock file: opened without following a link and without blocking on whatever stands at its
// name, then locked with flock, which is asked never to wait.
#include "records/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "records/shown_name.h"

namespace {

int open_lock_file(const std::filesystem::path& file, int access) {
  // Never through a link; O_NONBLOCK keeps a FIFO at the name from holding up the start.
  return ::open(file.c_str(), access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& file) {
  // Only a regular file is opened at all: a device standing at the name is not the game's to touch.
  struct stat standing {};
  if (::lstat(file.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode)) {
    _problem = S_ISLNK(standing.st_mode) ? "it is a link" : "it is not a regular file";
    return;
  }
  int fd = open_lock_file(file, O_RDWR);
  // Reading is enough for flock on a local disk, and lets a lock file that is already there be
  // used in a folder or file the game may no longer write to (over NFS the lock needs writing).
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open_lock_file(file, O_RDONLY);
  if (fd < 0) {
    _problem = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    _problem = "it is not a regular file";
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      _state = State::TAKEN;
    } else {
      _problem = std::strerror(error);
    }
    return;
  }
  _fd = fd;
  _state = State::HELD;
}

InstanceLock::~InstanceLock() {
  // Closing the file ends the lock.
  if (_fd >= 0) ::close(_fd);
}

std::string already_running_message(const std::filesystem::path& folder) {
  return "Orvanel is already running with its saves in " + shown_path(folder.string()) +
         "; only one game at a time can play there";
}

std::string already_running_box_text(const std::filesystem::path& folder) {
  return "Orvanel はすでに起動しています。同じフォルダで同時に遊べるのは一つだけです。\n" +
         already_running_message(folder);
}
