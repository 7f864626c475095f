// Replay files: a file read as a replay's source, and the replays folder.
#include "records/replay_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "records/atomic_file.h"
#include "records/shown_name.h"

namespace {

class FileSource : public ReplaySource {
 public:
  // The file's name goes into one-line messages: written out so that a line break in it can't
  // split the line.
  explicit FileSource(const std::filesystem::path& path) : _path(shown_path(path.string())) {
    // Non-blocking, so that a FIFO or a device standing at the name can't hold the game up; only
    // a regular file of sensible size is read at all.
    _fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (_fd < 0) throw ReplayError("cannot open it: " + std::string(std::strerror(errno)));
    struct stat info {};
    if (::fstat(_fd, &info) != 0) throw ReplayError("cannot read it: " + std::string(std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) throw ReplayError("it is not a regular file");
    if (info.st_size > static_cast<off_t>(MAX_REPLAY_FILE_BYTES))
      throw ReplayError("it is larger than any replay the game writes");
    _size = static_cast<uint64_t>(info.st_size);
  }
  ~FileSource() override {
    if (_fd >= 0) ::close(_fd);
  }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  void rewind() override {
    if (::lseek(_fd, 0, SEEK_SET) != 0)
      throw ReplayError("cannot read it: " + std::string(std::strerror(errno)));
    _at = 0;
  }
  size_t read(char* out, size_t size) override {
    // Never past the size it had when it was opened: a file that grows meanwhile is not read on.
    size = static_cast<size_t>(std::min<uint64_t>(size, _size - _at));
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(_fd, out + got, size - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw ReplayError("cannot read it: " + std::string(std::strerror(errno)));
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    _at += got;
    return got;
  }
  uint64_t size() const override { return _size; }
  std::string name() const override { return _path; }

 private:
  std::string _path;
  int _fd = -1;
  uint64_t _size = 0;
  uint64_t _at = 0;
};

}  // namespace

ReplayReader open_replay_file(const std::filesystem::path& path, const std::string& this_version) {
  std::unique_ptr<ReplaySource> source;
  try {
    source = std::make_unique<FileSource>(path);
  } catch (const ReplayError& e) {
    throw ReplayError(shown_path(path.string()) + ": " + e.what());
  }
  return ReplayReader(std::move(source), this_version);
}

Replay read_replay_file(const std::filesystem::path& path, const std::string& this_version) {
  ReplayReader reader = open_replay_file(path, this_version);
  Replay replay;
  replay.game_version = reader.game_version();
  replay.setup = reader.setup();
  replay.outcome = reader.outcome();
  replay.frames.resize(reader.frame_count());
  for (PlayInput& frame : replay.frames) reader.next(frame);
  return replay;
}

// ---- the replays folder -------------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// A temporary file older than this is left over from a game that ended while writing it.
constexpr double STALE_TEMPORARY_SECONDS = 24.0 * 60.0 * 60.0;

// Matches `text` against a pattern where '9' stands for one digit and every other character for
// itself.
bool matches(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

// The name of a replay as the game names them: replay-YYYYMMDD-HHMMSS-NN-sSS.orvrep, nothing
// more. A file the player renamed ("replay- my run.orvrep") is the player's.
constexpr std::string_view REPLAY_NAME = "replay-99999999-999999-99-s99.orvrep";

bool is_replay_name(std::string_view name) { return matches(name, REPLAY_NAME); }

// A replay being written: "<replay name>.<process number>.tmp" (or "<replay name>.tmp", as
// earlier versions of the game wrote it).
bool is_temporary_replay_name(std::string_view name) {
  if (name.size() < REPLAY_NAME.size() + 4 || !is_replay_name(name.substr(0, REPLAY_NAME.size())))
    return false;
  std::string_view rest = name.substr(REPLAY_NAME.size());
  if (rest.size() < 4 || rest.substr(rest.size() - 4) != ".tmp") return false;
  rest.remove_suffix(4);
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest[0] != '.') return false;
  for (char c : rest.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

// Keeps the replays folder to the newest MAX_KEPT_REPLAYS and drops its stale temporary files.
// Only the game's own files are touched: regular files (not links, folders or FIFOs) named as it
// names them, in the folder itself. The folder is opened once, not followed if it is a link, and
// every look and every removal is made relative to it, so nothing can steer them elsewhere
// meanwhile. Never throws: a replay is not worth stopping the game for.
void prune_replays(const fs::path& folder, const std::string& written, double now) noexcept {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = ::fdopendir(dir);
  if (listing == nullptr) {
    ::close(dir);
    return;
  }
  try {
    std::vector<std::string> others;  // the game's replays but the one just written
    std::vector<std::string> removed;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view name = entry->d_name;
      const bool replay = is_replay_name(name);
      if (!replay && !is_temporary_replay_name(name)) continue;
      struct stat info {};
      if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
      if (replay) {
        if (name != written) others.emplace_back(name);
      } else if (static_cast<double>(info.st_mtime) < now - STALE_TEMPORARY_SECONDS) {
        removed.emplace_back(name);
      }
    }
    // The names sort by the time they were written. The replay just written always stays, whatever
    // the dates of the others: the cut drops the oldest of those.
    std::sort(others.begin(), others.end());
    static_assert(MAX_KEPT_REPLAYS >= 1, "the replay just written is always kept");
    const size_t keep = MAX_KEPT_REPLAYS - 1;
    if (others.size() > keep) removed.insert(removed.end(), others.begin(), others.end() - keep);
    for (const std::string& name : removed) ::unlinkat(dir, name.c_str(), 0);
  } catch (const std::bad_alloc&) {
    // Nothing removed this time; the next replay tries again.
  }
  ::closedir(listing);
}

}  // namespace

std::optional<std::filesystem::path> save_replay_bytes(const std::string& bytes, int stage,
                                                       const std::filesystem::path& folder,
                                                       double wall_clock_seconds) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return std::nullopt;

  // Names sort by time: replay-YYYYMMDD-HHMMSS-NN-sSS.orvrep, NN telling apart those of a second.
  const auto seconds = static_cast<time_t>(std::max(0.0, wall_clock_seconds));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  fs::path path;
  std::string name;
  for (int n = 0; n < 100; ++n) {
    char candidate[64];
    std::snprintf(candidate, sizeof candidate, "replay-%s-%02d-s%02d.orvrep", stamp, n, stage);
    // Whatever stands at a name, a link too (even one leading nowhere), makes it taken: a new
    // replay never goes through a link into some other file.
    const auto standing = fs::symlink_status(folder / candidate, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) continue;
    if (!fs::exists(standing)) {
      name = candidate;
      path = folder / name;
      break;
    }
  }
  if (path.empty() || !is_replay_name(name)) return std::nullopt;
  try {
    // A replay is a convenience, not a save: it is written whole and renamed, but not flushed.
    replace_file_atomically(path, bytes, /*durable=*/false);
  } catch (const AtomicFileError&) {
    return std::nullopt;
  }
  // A replays folder that is a link leads somewhere the player chose: the new replay is written
  // there, but nothing is removed from it.
  prune_replays(folder, name, wall_clock_seconds);
  return path;
}

std::optional<std::filesystem::path> save_replay(const Replay& replay, const std::filesystem::path& folder,
                                                 double wall_clock_seconds) {
  return save_replay_bytes(encode_replay(replay), replay.setup.stage.stage, folder, wall_clock_seconds);
}
