// One game per saves folder. A game reads the saved games and the ranking when it starts and later
// writes them whole from what it holds, so a second game playing in the same folder would write
// over what the first saved, and the first over the second. The first game therefore locks a small
// file beside the saves, orvanel.lock, and holds the lock for as long as it runs; a game that
// finds it held does not start. The lock is the system's own (flock): it ends with the process
// however the process ends, so a game that crashed or was killed leaves nothing behind to clear
// away, and the file itself is never removed (a removed lock file would let two games each lock a
// file of their own).
#pragma once

#include <filesystem>
#include <string>

// Beside status.json and ranking.json.
inline constexpr const char* LOCK_FILE_NAME = "orvanel.lock";

class InstanceLock {
 public:
  enum class State {
    HELD,      // this game holds the lock, until it ends
    TAKEN,     // another game holds it
    UNUSABLE,  // no lock can be had here: see problem()
  };

  // Tries once, without waiting. The file is made (mode 0644) when it is missing; a link, a
  // folder or anything else but a regular file standing at the name is not followed or used.
  explicit InstanceLock(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return _state; }
  // Why the lock is UNUSABLE, a few words for a message ("Read-only file system").
  const std::string& problem() const { return _problem; }

 private:
  int _fd = -1;
  State _state = State::UNUSABLE;
  std::string _problem;
};

// The line a game that is not started says, naming the folder whose saves the other game holds.
std::string already_running_message(const std::filesystem::path& folder);
// The same for a message box, which the player reads: in Japanese first, as the game's screens
// are, then that line.
std::string already_running_box_text(const std::filesystem::path& folder);
