// Faults a save can meet: a full disk, a name taken by a folder, a link or a leftover where the
// temporary file goes, a FIFO or a folder at the save's name or behind a link there. Each knows
// whether the save must fail, and undoes itself.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/atomic_file.h"
#include "support/temp_folder.h"

// Limits the size of any file the process writes, as a full disk would; the signal a write past
// the limit raises is ignored so the write fails with an error instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_saved);
    _previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _previous_handler);
  }

 private:
  rlimit _saved{};
  void (*_previous_handler)(int) = nullptr;
};

// The save's name taken by something no save can be read from, a FIFO or a folder, at the name
// itself or behind a link there. The save waits under another name and comes back on undo, which
// first checks that the FIFO or folder is still what it was (a rename over it would have made it
// a file).
class SaveNameTaken {
 public:
  SaveNameTaken(const std::filesystem::path& folder, const std::filesystem::path& target, bool is_fifo,
                bool through_link)
      : _target(target),
        _kept(folder / "kept_save"),
        _thing(through_link ? folder / "thing" : target),
        _is_fifo(is_fifo),
        _through_link(through_link) {
    if (std::filesystem::exists(target)) std::filesystem::rename(target, _kept);
    if (is_fifo)
      EXPECT_EQ(::mkfifo(_thing.c_str(), 0644), 0);
    else
      std::filesystem::create_directory(_thing);
    // A link relative to its own folder, as a player makes it.
    if (through_link) std::filesystem::create_symlink(_thing.filename(), target);
  }
  ~SaveNameTaken() {
    struct stat info {};
    EXPECT_EQ(::lstat(_thing.c_str(), &info), 0);
    EXPECT_TRUE(_is_fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode)) << _thing << " was replaced";
    if (_through_link) {
      EXPECT_TRUE(std::filesystem::is_symlink(_target)) << _target << " is no longer a link";
      std::filesystem::remove(_target);
    }
    std::filesystem::remove_all(_thing);
    if (std::filesystem::exists(_kept)) std::filesystem::rename(_kept, _target);
  }

 private:
  std::filesystem::path _target, _kept, _thing;
  bool _is_fifo, _through_link;
};

struct SaveFault {
  const char* name;
  bool save_fails;
  // Sets the fault up in `folder` around the file `target`; the returned object undoes it.
  std::function<std::shared_ptr<void>(const std::filesystem::path& folder,
                                      const std::filesystem::path& target)>
      apply;
};

inline const SaveFault FAULTS[] = {
    {"disk full", true,
     [](const std::filesystem::path&, const std::filesystem::path&) {
       return std::make_shared<FileSizeLimit>(8);
     }},
    {"temporary name taken by a folder", true,
     [](const std::filesystem::path&, const std::filesystem::path& target) {
       std::filesystem::create_directories(temporary_path_for(target) / "inside");
       return std::shared_ptr<void>();
     }},
    {"temporary name is a link to another file", false,
     [](const std::filesystem::path& folder, const std::filesystem::path& target) {
       put_file(folder / "victim.txt", "not a save");
       std::filesystem::create_symlink(folder / "victim.txt", temporary_path_for(target));
       return std::shared_ptr<void>();
     }},
    {"temporary file left over from a crash", false,
     [](const std::filesystem::path&, const std::filesystem::path& target) {
       put_file(temporary_path_for(target), "[{\"half\": ");
       return std::shared_ptr<void>();
     }},
    {"save is a FIFO", true,
     [](const std::filesystem::path& folder, const std::filesystem::path& target) {
       return std::make_shared<SaveNameTaken>(folder, target, /*is_fifo=*/true, /*through_link=*/false);
     }},
    {"save is a link to a FIFO", true,
     [](const std::filesystem::path& folder, const std::filesystem::path& target) {
       return std::make_shared<SaveNameTaken>(folder, target, /*is_fifo=*/true, /*through_link=*/true);
     }},
    {"save is a link to a folder", true,
     [](const std::filesystem::path& folder, const std::filesystem::path& target) {
       return std::make_shared<SaveNameTaken>(folder, target, /*is_fifo=*/false, /*through_link=*/true);
     }},
};

// The files the game set aside for `file` in its folder ("<file>.damaged-…"), in name order.
inline std::vector<std::filesystem::path> set_aside_files(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string prefix = file.filename().string() + ".damaged-";
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path().filename());
  std::sort(found.begin(), found.end());
  return found;
}
