// A recorded stage: how it was set up (the world's set-up and the camera it was watched through)
// and, for every frame of play, the input the world took. Playing the frames again through the
// same rules gives the same stage, move for move. The file form is ours: a magic, a format
// version, the game version that recorded it, the set-up, the frames, the outcome, and a CRC-32 of
// all that.
//
// A recording is written frame by frame into its file form as it is played, and a file is read
// back frame by frame as it is played back: memory follows one frame, not the file's length.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "play/play_world.h"

inline constexpr uint32_t REPLAY_FORMAT_VERSION = 1;
// Frames are small; a file larger than this is not one the game wrote.
inline constexpr size_t MAX_REPLAY_FILE_BYTES = 64u * 1024u * 1024u;
// A recording stops growing here, well inside what the reader takes: hours of play at any frame
// rate (a frame takes 9 to 62 bytes), while the stage itself goes on.
inline constexpr size_t MAX_RECORDING_BYTES = 32u * 1024u * 1024u;

struct ReplaySetup {
  StageSetUp stage;
  std::array<double, 3> camera{0.0, 0.0, 0.0};  // orbit, elevation, radius at the start
  bool operator==(const ReplaySetup&) const = default;
};

// How the recorded stage ended. CUT: the recording reached its length limit and stopped there
// while play went on; its outcome is the stage as it stood at the last recorded frame.
enum class ReplayEnd : uint8_t { CLEARED = 0, LOST = 1, LEFT = 2, CUT = 3 };

struct ReplayOutcome {
  ReplayEnd end = ReplayEnd::LEFT;
  double clear_time = 0.0;  // the stage's stopwatch when play ended
  int blocks_left = 0;
  int balls_left = 0;
  bool operator==(const ReplayOutcome&) const = default;
};

// A whole replay in memory, frames and all: for tests and small tools. The game itself records
// with ReplayRecorder and plays back with ReplayReader.
struct Replay {
  std::string game_version;
  ReplaySetup setup;
  std::vector<PlayInput> frames;
  ReplayOutcome outcome;
  bool operator==(const Replay&) const = default;
};

// What is wrong with a file that is not a replay this game can play, in one line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// CRC-32 (the polynomial of zip and PNG) of a byte run, and the same carried on over several runs
// (start from 0).
uint32_t replay_checksum(const void* data, size_t size);
uint32_t replay_checksum_update(uint32_t crc, const void* data, size_t size);

// Writes a stage's replay as it is played: the set-up at once, then each frame.
class ReplayRecorder {
 public:
  ReplayRecorder(const std::string& game_version, const ReplaySetup& setup,
                 size_t max_bytes = MAX_RECORDING_BYTES);
  // Whether one more frame of any kind still fits within the limit.
  bool has_room() const;
  // Adds a frame. Once there is no room, nothing more is added (see has_room).
  void add(const PlayInput& frame);
  size_t frame_count() const { return _frames; }
  // The whole file: the frames so far, the outcome and the checksum. The recorder is spent.
  std::string finish(const ReplayOutcome& outcome);

 private:
  std::string _bytes;
  size_t _count_at = 0;  // where the frame count goes
  size_t _frames = 0;
  size_t _max_bytes;
};

// Where a replay's bytes come from: a file (read in small pieces, from its start again for each
// pass) or bytes in memory.
class ReplaySource {
 public:
  virtual ~ReplaySource() = default;
  virtual void rewind() = 0;
  // Up to `size` bytes; fewer only at the end.
  virtual size_t read(char* out, size_t size) = 0;
  virtual uint64_t size() const = 0;
  // How the source is named in messages (the file's path; empty for bytes in memory).
  virtual std::string name() const { return {}; }
};

// Reads a replay. Opening checks the whole of it first (its checksum, then every value), keeping
// only its set-up and outcome; the frames are then read one at a time, as they are played.
class ReplayReader {
 public:
  // Throws ReplayError for anything but a whole, intact replay of this format whose every value
  // is one the game can play; a replay recorded by another version of the game says so. Errors
  // name the source.
  ReplayReader(std::unique_ptr<ReplaySource> source, const std::string& this_version);
  ReplayReader(ReplayReader&&) noexcept;
  ReplayReader& operator=(ReplayReader&&) noexcept;
  ~ReplayReader();

  const std::string& game_version() const { return _version; }
  const ReplaySetup& setup() const { return _setup; }
  const ReplayOutcome& outcome() const { return _outcome; }
  size_t frame_count() const { return _frame_count; }
  // Frames read so far.
  size_t frames_read() const { return _frames_read; }
  // The next frame into `frame` (its storage reused); false after the last. Throws ReplayError
  // only if the source changed since it was checked.
  bool next(PlayInput& frame);

 private:
  class Bytes;
  std::unique_ptr<ReplaySource> _source;
  std::unique_ptr<Bytes> _bytes;
  std::string _version;
  ReplaySetup _setup;
  ReplayOutcome _outcome;
  size_t _frame_count = 0;
  size_t _frames_read = 0;
};

// A reader over bytes in memory.
ReplayReader open_replay_bytes(std::string bytes, const std::string& this_version);

std::string encode_replay(const Replay& replay);
// The whole replay, frames and all; throws as ReplayReader does.
Replay decode_replay(const std::string& bytes, const std::string& this_version);
// The game version a replay's bytes name, read without checking the rest; empty when they are
// not a replay. For checks that play back files recorded by an earlier version on purpose.
std::string recorded_game_version(const std::string& bytes);
// One line for people: "cleared at 0:01:02, 0 blocks left, 2 balls left".
std::string describe_outcome(const ReplayOutcome& outcome);
