// A recorded stage: how it was set up (stage, mode, balls, effects, the stage's random seed, the
// player's settings and view) and, for every frame of play, the frame time and the player's input
// (pointer, launch, pause, settings). Playing the frames again through the same rules gives the
// same stage, move for move. The file form is ours: a magic, a format version, the game version
// that recorded it, the set-up, the frames, the outcome, and a CRC-32 of all that.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr uint32_t REPLAY_FORMAT_VERSION = 1;
// Frames are small; a file larger than this is not one the game wrote.
inline constexpr size_t MAX_REPLAY_FILE_BYTES = 64u * 1024u * 1024u;
// How many replays the replays folder keeps, the newest.
inline constexpr size_t MAX_KEPT_REPLAYS = 50;

enum class PlayCommand : uint8_t { LAUNCH = 1, PAUSE = 2 };

struct ReplaySettings {
  int horizontal_mouse_sensitivity = 0;
  int vertical_mouse_sensitivity = 0;
  int paddle_color = 0;
  double paddle_transparency = 1.0;
  bool operator==(const ReplaySettings&) const = default;
};

struct ReplayFrame {
  double dt = 0.0;
  bool has_pointer = false;
  double pointer_x = 0.0, pointer_y = 0.0;        // normalised window coordinates, as read this frame
  bool recentred_x = false, recentred_y = false;  // the pointer was put back to the middle after
  std::optional<ReplaySettings> settings;         // read from the settings panel this frame
  std::vector<PlayCommand> commands;              // in the order the player gave them
  bool operator==(const ReplayFrame&) const = default;
};

struct ReplaySetup {
  int stage = 1;
  bool is_hard_mode = false;
  int balls_left = 0;
  int paddle_effect = 0;  // -1 shrinking, 0 none, +1 expanding
  int speed_effect = 0;   // -1 decelerating, 0 none, +1 accelerating
  uint64_t seed = 0;      // the stage's random source
  ReplaySettings settings;
  std::array<double, 3> camera{0.0, 0.0, 0.0};  // orbit, elevation, radius at the start
  double pointer_x = 0.0, pointer_y = 0.0;      // where the pointer was last read before the stage
  bool operator==(const ReplaySetup&) const = default;
};

enum class ReplayEnd : uint8_t { CLEARED = 0, LOST = 1, LEFT = 2 };

struct ReplayOutcome {
  ReplayEnd end = ReplayEnd::LEFT;
  double clear_time = 0.0;  // the stage's stopwatch when play ended
  int blocks_left = 0;
  int balls_left = 0;
  bool operator==(const ReplayOutcome&) const = default;
};

struct Replay {
  std::string game_version;
  ReplaySetup setup;
  std::vector<ReplayFrame> frames;
  ReplayOutcome outcome;
  bool operator==(const Replay&) const = default;
};

// What is wrong with a file that is not a replay this game can play, in one line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// CRC-32 (the polynomial of zip and PNG) of a byte run.
uint32_t replay_checksum(const void* data, size_t size);

std::string encode_replay(const Replay& replay);
// Throws ReplayError for anything but a whole, intact replay of this format whose every value is
// one the game can play; a replay recorded by another version of the game says so.
Replay decode_replay(const std::string& bytes, const std::string& this_version);
// The game version a replay's bytes name, read without checking the rest; empty when they are
// not a replay. For checks that play back files recorded by an earlier version on purpose.
std::string recorded_game_version(const std::string& bytes);
// Reads a regular file of at most MAX_REPLAY_FILE_BYTES and decodes it; errors name the file.
Replay read_replay_file(const std::filesystem::path& path, const std::string& this_version);

// Writes the replay into `folder` (made if missing) under a new name that sorts after every
// earlier one, then removes the oldest beyond MAX_KEPT_REPLAYS. Returns the file written, or
// nothing when it could not be written (a replay is never worth stopping the game for).
std::optional<std::filesystem::path> save_replay(const Replay& replay, const std::filesystem::path& folder,
                                                 double wall_clock_seconds);

// One line for people: "cleared in 0:01:02.50, 0 blocks left, 2 balls left".
std::string describe_outcome(const ReplayOutcome& outcome);
