// The replay file: writing and strict reading of the byte layout, the replays folder.
//
// Layout (little-endian): "ORVNRPLY", u32 format version, u16 length + game version bytes, the
// set-up, u32 frame count, the frames, the outcome, u32 CRC-32 of everything before it.
// A frame: f64 dt, u8 flags (1 pointer, 2 recentred x, 4 recentred y, 8 settings, 16 commands),
// then f64 x, f64 y when there is a pointer, the settings when flagged, and u8 count + u8 commands
// when flagged. Settings: i32 horizontal, i32 vertical, i32 colour, f64 transparency.
#include "replay.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "atomic_file.h"
#include "constants.h"
#include "helper.h"
#include "json_io.h"
#include "shown_name.h"

namespace {

constexpr char MAGIC[8] = {'O', 'R', 'V', 'N', 'R', 'P', 'L', 'Y'};
constexpr uint8_t HAS_POINTER = 1, RECENTRED_X = 2, RECENTRED_Y = 4, HAS_SETTINGS = 8, HAS_COMMANDS = 16;
constexpr uint8_t KNOWN_FLAGS = HAS_POINTER | RECENTRED_X | RECENTRED_Y | HAS_SETTINGS | HAS_COMMANDS;
constexpr size_t MAX_COMMANDS_PER_FRAME = 16;
constexpr size_t MAX_VERSION_BYTES = 64;
// A frame longer than this is not a frame of play (the game stops for much less).
constexpr double MAX_FRAME_SECONDS = 60.0;
// Pointer coordinates run from -1 to 1 over the window; a little past is possible at its edge.
constexpr double MAX_POINTER = 4.0;

class Writer {
 public:
  void bytes(const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
  void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
  void u16(uint16_t v) { little(v); }
  void u32(uint32_t v) { little(v); }
  void u64(uint64_t v) { little(v); }
  void i32(int32_t v) { little(static_cast<uint32_t>(v)); }
  void f64(double v) { little(std::bit_cast<uint64_t>(v)); }
  std::string out;

 private:
  template <class T>
  void little(T v) {
    for (size_t i = 0; i < sizeof(T); ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
};

class Reader {
 public:
  Reader(const std::string& bytes, size_t end) : _bytes(bytes), _end(end) {}
  void bytes(void* data, size_t size) {
    need(size);
    std::memcpy(data, _bytes.data() + _at, size);
    _at += size;
  }
  uint8_t u8() {
    need(1);
    return static_cast<uint8_t>(_bytes[_at++]);
  }
  uint16_t u16() { return little<uint16_t>(); }
  uint32_t u32() { return little<uint32_t>(); }
  uint64_t u64() { return little<uint64_t>(); }
  int32_t i32() { return static_cast<int32_t>(little<uint32_t>()); }
  double f64() { return std::bit_cast<double>(little<uint64_t>()); }
  size_t left() const { return _end - _at; }

 private:
  void need(size_t size) const {
    if (size > _end - _at) throw ReplayError("it ends too early");
  }
  template <class T>
  T little() {
    need(sizeof(T));
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<T>(static_cast<uint8_t>(_bytes[_at + i])) << (8 * i);
    _at += sizeof(T);
    return v;
  }
  const std::string& _bytes;
  size_t _end;
  size_t _at = 0;
};

double real_in(double value, double low, double high, const char* what) {
  if (!std::isfinite(value) || value < low || value > high)
    throw ReplayError(std::string("its ") + what + " is out of range");
  return value;
}

int int_in(int32_t value, int low, int high, const char* what) {
  if (value < low || value > high) throw ReplayError(std::string("its ") + what + " is out of range");
  return value;
}

void write_settings(Writer& w, const ReplaySettings& s) {
  w.i32(s.horizontal_mouse_sensitivity);
  w.i32(s.vertical_mouse_sensitivity);
  w.i32(s.paddle_color);
  w.f64(s.paddle_transparency);
}

ReplaySettings read_settings(Reader& r) {
  using namespace constants;
  ReplaySettings s;
  s.horizontal_mouse_sensitivity = int_in(r.i32(), MIN_HORIZONTAL_MOUSE_SENSITIVITY,
                                          MAX_HORIZONTAL_MOUSE_SENSITIVITY, "horizontal sensitivity");
  s.vertical_mouse_sensitivity =
      int_in(r.i32(), MIN_VERTICAL_MOUSE_SENSITIVITY, MAX_VERTICAL_MOUSE_SENSITIVITY, "vertical sensitivity");
  s.paddle_color = int_in(r.i32(), 0, MAX_PADDLE_COLOR, "paddle colour");
  s.paddle_transparency =
      real_in(r.f64(), MIN_PADDLE_TRANSPARENCY, MAX_PADDLE_TRANSPARENCY, "paddle transparency");
  return s;
}

const uint32_t* crc_table() {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table.data();
}

}  // namespace

uint32_t replay_checksum(const void* data, size_t size) {
  const uint32_t* table = crc_table();
  const auto* p = static_cast<const uint8_t*>(data);
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string encode_replay(const Replay& replay) {
  Writer w;
  w.bytes(MAGIC, sizeof MAGIC);
  w.u32(REPLAY_FORMAT_VERSION);
  const std::string version = replay.game_version.substr(0, MAX_VERSION_BYTES);
  w.u16(static_cast<uint16_t>(version.size()));
  w.bytes(version.data(), version.size());

  const ReplaySetup& s = replay.setup;
  w.i32(s.stage);
  w.u8(s.is_hard_mode ? 1 : 0);
  w.i32(s.balls_left);
  w.i32(s.paddle_effect);
  w.i32(s.speed_effect);
  w.u64(s.seed);
  write_settings(w, s.settings);
  for (double v : s.camera) w.f64(v);
  w.f64(s.pointer_x);
  w.f64(s.pointer_y);

  w.u32(static_cast<uint32_t>(replay.frames.size()));
  for (const ReplayFrame& f : replay.frames) {
    w.f64(f.dt);
    const size_t commands = std::min(f.commands.size(), MAX_COMMANDS_PER_FRAME);
    uint8_t flags = 0;
    if (f.has_pointer) flags |= HAS_POINTER;
    if (f.recentred_x) flags |= RECENTRED_X;
    if (f.recentred_y) flags |= RECENTRED_Y;
    if (f.settings) flags |= HAS_SETTINGS;
    if (commands > 0) flags |= HAS_COMMANDS;
    w.u8(flags);
    if (f.has_pointer) {
      w.f64(f.pointer_x);
      w.f64(f.pointer_y);
    }
    if (f.settings) write_settings(w, *f.settings);
    if (commands > 0) {
      w.u8(static_cast<uint8_t>(commands));
      for (size_t i = 0; i < commands; ++i) w.u8(static_cast<uint8_t>(f.commands[i]));
    }
  }

  const ReplayOutcome& o = replay.outcome;
  w.u8(static_cast<uint8_t>(o.end));
  w.f64(o.clear_time);
  w.i32(o.blocks_left);
  w.i32(o.balls_left);
  w.u32(replay_checksum(w.out.data(), w.out.size()));
  return std::move(w.out);
}

std::string recorded_game_version(const std::string& bytes) {
  const size_t at = sizeof MAGIC + 4;  // after the magic and the format number
  if (bytes.size() < at + 2 || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) return {};
  const size_t size =
      static_cast<uint8_t>(bytes[at]) | (static_cast<size_t>(static_cast<uint8_t>(bytes[at + 1])) << 8);
  if (size > MAX_VERSION_BYTES || bytes.size() < at + 2 + size) return {};
  return bytes.substr(at + 2, size);
}

Replay decode_replay(const std::string& bytes, const std::string& this_version) {
  using namespace constants;
  if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
    throw ReplayError("it is not an Orvanel replay");
  if (bytes.size() < sizeof MAGIC + 4 + 4) throw ReplayError("it ends too early");
  // The checksum first: a damaged file is reported as damaged, whatever byte was hit.
  const size_t body = bytes.size() - 4;
  uint32_t stored = 0;
  for (size_t i = 0; i < 4; ++i)
    stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body + i])) << (8 * i);
  if (stored != replay_checksum(bytes.data(), body))
    throw ReplayError("it is damaged (its checksum does not match)");

  Reader r(bytes, body);
  char magic[sizeof MAGIC];
  r.bytes(magic, sizeof magic);
  const uint32_t format = r.u32();
  if (format != REPLAY_FORMAT_VERSION)
    throw ReplayError("it is in replay format " + std::to_string(format) +
                      ", which this version does not read");
  const uint16_t version_size = r.u16();
  // Every version of the game has a number: an empty one is not a version.
  if (version_size == 0 || version_size > MAX_VERSION_BYTES)
    throw ReplayError("its game version is not readable");
  Replay replay;
  replay.game_version.resize(version_size);
  r.bytes(replay.game_version.data(), version_size);
  for (char c : replay.game_version)
    if (!(c == '.' || (c >= '0' && c <= '9'))) throw ReplayError("its game version is not readable");
  if (replay.game_version != this_version)
    throw ReplayError("it was recorded by Orvanel " + replay.game_version + ", and this is " + this_version +
                      "; play it with that version");

  ReplaySetup& s = replay.setup;
  s.stage = int_in(r.i32(), 1, STAGE_COUNT, "stage");
  const uint8_t hard = r.u8();
  if (hard > 1) throw ReplayError("its mode is out of range");
  s.is_hard_mode = hard == 1;
  s.balls_left = int_in(r.i32(), 0, MAX_BALLS_LEFT, "number of balls");
  s.paddle_effect = int_in(r.i32(), -1, 1, "paddle effect");
  s.speed_effect = int_in(r.i32(), -1, 1, "speed effect");
  s.seed = r.u64();
  s.settings = read_settings(r);
  s.camera[0] = real_in(r.f64(), 0.0, 360.0, "camera orbit");
  s.camera[1] = real_in(r.f64(), -90.0, 90.0, "camera elevation");
  s.camera[2] = real_in(r.f64(), -MAX_ORBIT_RADIUS, MAX_ORBIT_RADIUS, "camera radius");
  s.pointer_x = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");
  s.pointer_y = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");

  const uint32_t count = r.u32();
  // Every frame takes at least nine bytes: a count beyond what is left is a lie.
  if (count > r.left() / 9) throw ReplayError("it ends too early");
  replay.frames.resize(count);
  for (ReplayFrame& f : replay.frames) {
    f.dt = real_in(r.f64(), 0.0, MAX_FRAME_SECONDS, "frame time");
    const uint8_t flags = r.u8();
    if ((flags & ~KNOWN_FLAGS) != 0) throw ReplayError("a frame is not readable");
    f.has_pointer = (flags & HAS_POINTER) != 0;
    f.recentred_x = (flags & RECENTRED_X) != 0;
    f.recentred_y = (flags & RECENTRED_Y) != 0;
    if (f.has_pointer) {
      f.pointer_x = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");
      f.pointer_y = real_in(r.f64(), -MAX_POINTER, MAX_POINTER, "pointer");
    } else if (f.recentred_x || f.recentred_y) {
      throw ReplayError("a frame is not readable");
    }
    if ((flags & HAS_SETTINGS) != 0) f.settings = read_settings(r);
    if ((flags & HAS_COMMANDS) != 0) {
      const uint8_t n = r.u8();
      if (n == 0 || n > MAX_COMMANDS_PER_FRAME) throw ReplayError("a frame is not readable");
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t c = r.u8();
        if (c != static_cast<uint8_t>(PlayCommand::LAUNCH) && c != static_cast<uint8_t>(PlayCommand::PAUSE))
          throw ReplayError("a frame is not readable");
        f.commands.push_back(static_cast<PlayCommand>(c));
      }
    }
  }

  ReplayOutcome& o = replay.outcome;
  const uint8_t end = r.u8();
  if (end > static_cast<uint8_t>(ReplayEnd::LEFT)) throw ReplayError("its outcome is not readable");
  o.end = static_cast<ReplayEnd>(end);
  o.clear_time = real_in(r.f64(), 0.0, MAX_CLEAR_TIME, "time");
  o.blocks_left = int_in(r.i32(), 0, 1'000'000, "number of blocks");
  o.balls_left = int_in(r.i32(), -1, MAX_BALLS_LEFT, "number of balls");
  if (r.left() != 0) throw ReplayError("it has bytes after its end");
  return replay;
}

Replay read_replay_file(const std::filesystem::path& path, const std::string& this_version) {
  // The file's name goes into a one-line message: written out so that a line break in it can't
  // split the line.
  const std::string shown = shown_path(path.string());
  std::string bytes;
  try {
    bytes = read_whole_file(path, MAX_REPLAY_FILE_BYTES);
  } catch (const JsonIoError& e) {
    // The reader names the file as it was given.
    std::string message = e.what();
    if (const size_t at = message.find(path.string()); at != std::string::npos && !path.empty())
      message.replace(at, path.string().size(), shown);
    throw ReplayError(message);
  }
  try {
    return decode_replay(bytes, this_version);
  } catch (const ReplayError& e) {
    throw ReplayError(shown + ": " + e.what());
  }
}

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

std::optional<std::filesystem::path> save_replay(const Replay& replay, const std::filesystem::path& folder,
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
    std::snprintf(candidate, sizeof candidate, "replay-%s-%02d-s%02d.orvrep", stamp, n, replay.setup.stage);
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
    replace_file_atomically(path, encode_replay(replay), /*durable=*/false);
  } catch (const AtomicFileError&) {
    return std::nullopt;
  }
  // A replays folder that is a link leads somewhere the player chose: the new replay is written
  // there, but nothing is removed from it.
  prune_replays(folder, name, wall_clock_seconds);
  return path;
}

std::string describe_outcome(const ReplayOutcome& outcome) {
  const char* end = outcome.end == ReplayEnd::CLEARED ? "cleared"
                    : outcome.end == ReplayEnd::LOST  ? "lost (game over)"
                                                      : "left before the end";
  return std::string(end) + " at " + timespan_to_string(outcome.clear_time) + ", " +
         std::to_string(outcome.blocks_left) + " blocks left, " +
         std::to_string(std::max(0, outcome.balls_left)) + " balls left";
}
