// Replay files: opening one to play it back, and the replays folder beside the saves, where the
// game keeps each stage it records (the newest MAX_KEPT_REPLAYS) and touches nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "play/replay.h"

// How many replays the replays folder keeps, the newest.
inline constexpr size_t MAX_KEPT_REPLAYS = 50;

// A reader over a regular file of at most MAX_REPLAY_FILE_BYTES; errors name the file.
ReplayReader open_replay_file(const std::filesystem::path& path, const std::string& this_version);
// Reads a regular file of at most MAX_REPLAY_FILE_BYTES whole and decodes it; errors name the file.
Replay read_replay_file(const std::filesystem::path& path, const std::string& this_version);

// Writes the replay's bytes into `folder` (made if missing) under a new name that sorts after
// every earlier one, then removes the oldest beyond MAX_KEPT_REPLAYS. Returns the file written,
// or nothing when it could not be written (a replay is never worth stopping the game for).
std::optional<std::filesystem::path> save_replay_bytes(const std::string& bytes, int stage,
                                                       const std::filesystem::path& folder,
                                                       double wall_clock_seconds);
std::optional<std::filesystem::path> save_replay(const Replay& replay, const std::filesystem::path& folder,
                                                 double wall_clock_seconds);
