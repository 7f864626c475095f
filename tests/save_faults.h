// Faults a save can meet: a full disk, a name taken by a folder, a link or a leftover where the
// temporary file goes. Each knows whether the save must fail, and undoes itself.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

#include "temp_folder.h"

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

struct SaveFault {
  const char* name;
  bool save_fails;
  // Sets the fault up in `folder` around the file `target`; the returned object undoes it.
  std::function<std::shared_ptr<void>(const std::filesystem::path& folder, const std::filesystem::path& target)> apply;
};

inline const SaveFault FAULTS[] = {
    {"disk full", true,
     [](const std::filesystem::path&, const std::filesystem::path&) { return std::make_shared<FileSizeLimit>(8); }},
    {"temporary name taken by a folder", true,
     [](const std::filesystem::path&, const std::filesystem::path& target) {
       std::filesystem::path tmp = target;
       tmp += ".tmp";
       std::filesystem::create_directories(tmp / "inside");
       return std::shared_ptr<void>();
     }},
    {"temporary name is a link to another file", false,
     [](const std::filesystem::path& folder, const std::filesystem::path& target) {
       std::filesystem::path tmp = target;
       tmp += ".tmp";
       put_file(folder / "victim.txt", "not a save");
       std::filesystem::create_symlink(folder / "victim.txt", tmp);
       return std::shared_ptr<void>();
     }},
    {"temporary file left over from a crash", false,
     [](const std::filesystem::path&, const std::filesystem::path& target) {
       std::filesystem::path tmp = target;
       tmp += ".tmp";
       put_file(tmp, "[{\"half\": ");
       return std::shared_ptr<void>();
     }},
};

