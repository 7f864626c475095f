// Reading a record file at start-up and writing it after, without losing what the game can't read.
#include "records/save_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "records/atomic_file.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/status.h"

std::filesystem::path SaveFile::_aside_name() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path name = _path;
  name += std::string(".damaged-") + stamp;
  return name;
}

template <class Record>
std::vector<std::shared_ptr<Record>> SaveFile::load(bool may_move_aside) {
  _dropped = 0;
  _copy_before_rewrite = false;
  _moved_to.reset();
  struct stat info {};
  if (::lstat(_path.c_str(), &info) != 0) return {};
  // Only a plain file is the game's to move; a link stays, and so does whatever it names.
  const bool is_plain_file = S_ISREG(info.st_mode);
  const auto set_aside = [&] {
    if (is_plain_file && may_move_aside) {
      try {
        _moved_to = move_aside(_path, _aside_name());
        return;
      } catch (const AtomicFileError&) {
        // It can't be moved (a folder the player may not change): then it is copied before the
        // first write, which fails rather than replace it if that can't be done either.
      }
    }
    _copy_before_rewrite = true;
  };

  std::string text;
  try {
    text = read_whole_file(_path);
  } catch (const JsonIoError&) {
    // A file too large to be a save can't be read at all. Anything else that fails here (a FIFO,
    // a folder, a file this process may not read) is not the game's to touch: the write refuses
    // it in turn.
    struct stat behind {};
    if (::stat(_path.c_str(), &behind) == 0 && S_ISREG(behind.st_mode) &&
        behind.st_size > static_cast<off_t>(MAX_RECORD_FILE_BYTES))
      set_aside();
    return {};
  }
  try {
    RecordsRead<Record> read = read_records_from_text<Record>(text);
    _dropped = read.dropped;
    _copy_before_rewrite = read.dropped > 0;
    std::vector<std::shared_ptr<Record>> data;
    data.reserve(read.records.size());
    for (auto& record : read.records) data.push_back(std::make_shared<Record>(std::move(record)));
    return data;
  } catch (const JsonIoError&) {
    set_aside();
    return {};
  }
}

template <class Record>
void SaveFile::write(const std::vector<std::shared_ptr<Record>>& records) {
  if (_copy_before_rewrite) {
    try {
      _copied_to = copy_aside(_path, _aside_name());
    } catch (const AtomicFileError& e) {
      // Gone meanwhile: nothing is left to lose. Anything else, and the write would lose it.
      struct stat info {};
      if (::stat(_path.c_str(), &info) == 0 || errno != ENOENT) throw JsonIoError(e.what());
    }
    _copy_before_rewrite = false;
  }
  write_records(records, _path);
}

template std::vector<std::shared_ptr<Status>> SaveFile::load<Status>(bool);
template std::vector<std::shared_ptr<RankingEntry>> SaveFile::load<RankingEntry>(bool);
template void SaveFile::write<Status>(const std::vector<std::shared_ptr<Status>>&);
template void SaveFile::write<RankingEntry>(const std::vector<std::shared_ptr<RankingEntry>>&);
