// One of the game's two record files over a run: read once at start-up keeping every record that
// can be used, a file that can't be read at all moved aside at once, and a file some of whose
// records were left out copied aside before its first rewrite. So no save or ranking entry the
// player had is ever lost to the game's own writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class SaveFile {
 public:
  explicit SaveFile(std::filesystem::path path) : _path(std::move(path)) {}

  // The records of the file, in file order; each element that can't be used is left out alone.
  // No file: none. A regular file (not a link) that is not one JSON array, or is larger than any
  // the game writes, is moved aside to "<file>.damaged-<YYYYMMDD-HHMMSS>" (see moved_to) and reads
  // as none. A folder, FIFO, device or link that can't be read also reads as none and stays as it
  // is; behind a link, an unreadable file is copied aside before the first rewrite. Without
  // `may_move_aside` (a run that never saves) nothing is moved.
  template <class Record>
  std::vector<std::shared_ptr<Record>> load(bool may_move_aside = true);

  // Replaces the file with the records, in the save files' layout. When load left something out,
  // the file as it is now is first copied aside, once per run. Throws JsonIoError when the copy or
  // the write fails; the file then stays as it was.
  template <class Record>
  void write(const std::vector<std::shared_ptr<Record>>& records);

  const std::filesystem::path& path() const { return _path; }
  // Elements of the file's array that load left out.
  size_t dropped() const { return _dropped; }
  // Where load moved a file it could not read at all.
  const std::optional<std::filesystem::path>& moved_to() const { return _moved_to; }
  // Where the file was copied before its first rewrite.
  const std::optional<std::filesystem::path>& copied_to() const { return _copied_to; }

 private:
  // "<file>.damaged-<local date and time now>": a name the player can place in time.
  std::filesystem::path _aside_name() const;

  std::filesystem::path _path;
  size_t _dropped = 0;
  bool _copy_before_rewrite = false;
  std::optional<std::filesystem::path> _moved_to;
  std::optional<std::filesystem::path> _copied_to;
};
