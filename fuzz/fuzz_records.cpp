// Feeds arbitrary bytes to the save-file reader of both record kinds, and then to the save file
// as start-up finds it and the next save rewrites it. A read either fails as a whole (the text is
// not one array) or finds every element of the array, keeping each record it can use and leaving
// out the others; whatever it keeps must be written and read back unchanged, and writing is stable
// (the written text reads back to the same text). Through the save file, nothing the file held is
// lost: what was kept is written, what was left out is in the copy set aside before the write,
// and a file that could not be read at all was moved aside whole. What the game then makes of the
// saves read is fuzz_continue_save's part.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records/json_format.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/save_file.h"
#include "records/status.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool same(const Status& a, const Status& b) { return a == b; }
bool same(const RankingEntry& a, const RankingEntry& b) {
  return a == b && a.name == b.name && a.rank == b.rank;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The save files go to a scratch folder of their own, emptied for every input. Saves are flushed
// to disk; in memory (/dev/shm) that costs nothing, so the fuzzer keeps its pace.
const std::filesystem::path& scratch_folder() {
  // A plain array, never destroyed: the clean-up at exit runs after the path below is gone.
  static char name[64];
  static const std::filesystem::path folder = [] {
    std::strcpy(name, std::filesystem::is_directory("/dev/shm") ? "/dev/shm/orvanel_fuzz_records_XXXXXX"
                                                                : "/tmp/orvanel_fuzz_records_XXXXXX");
    require(::mkdtemp(name) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(name, ignored);
    });
    return std::filesystem::path(name);
  }();
  return folder;
}

template <class Record>
void check(const std::string& text) {
  RecordsRead<Record> read;
  // The JSON library takes a NUL byte for the end of its input, so "[]\0junk" is an array to it;
  // the reader reads the whole file, and text after the array makes it unreadable (it is then
  // moved aside whole, losing nothing). The library is asked only about text without a NUL.
  const bool has_nul = text.find('\0') != std::string::npos;
  const auto top = has_nul ? nlohmann::json(nlohmann::json::value_t::discarded)
                           : nlohmann::json::parse(text, nullptr, false);
  try {
    read = read_records_from_text<Record>(text);
  } catch (const JsonIoError&) {
    require(!top.is_array());  // any JSON array is one the reader can read
    return;
  }
  // Valid JSON as a whole: one record or one left out per element of the top-level array.
  if (!top.is_discarded()) require(top.is_array() && top.size() == read.records.size() + read.dropped);

  std::vector<std::shared_ptr<Record>> shared;
  for (const auto& r : read.records) shared.push_back(std::make_shared<Record>(r));
  const std::string written = format_json(records_to_json(shared));
  for (unsigned char c : written) require(c == '\n' || (c >= 0x20 && c <= 0x7E));

  const auto again = read_records_from_text<Record>(written);
  require(again.dropped == 0 && again.records.size() == read.records.size());
  for (size_t i = 0; i < read.records.size(); ++i) require(same(again.records[i], read.records[i]));
  std::vector<std::shared_ptr<Record>> shared_again;
  for (const auto& r : again.records) shared_again.push_back(std::make_shared<Record>(r));
  require(format_json(records_to_json(shared_again)) == written);
}

// Start-up's load and the next save's write, on the file itself.
template <class Record>
void save_after_loading(const std::string& text) {
  const std::filesystem::path& folder = scratch_folder();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry);
  const std::filesystem::path path = folder / "records.json";
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
  }
  SaveFile file(path);
  const auto loaded = file.load<Record>();
  if (file.moved_to()) {
    require(loaded.empty() && file_text(*file.moved_to()) == text);
    require(!std::filesystem::exists(path));
  }
  file.write(loaded);
  const auto written = read_records_from_text<Record>(file_text(path));
  require(written.dropped == 0 && written.records.size() == loaded.size());
  for (size_t i = 0; i < loaded.size(); ++i) require(same(written.records[i], *loaded[i]));
  // Only what was left out is copied, and only once.
  require(file.copied_to().has_value() == (file.dropped() > 0));
  if (file.copied_to()) require(file_text(*file.copied_to()) == text);
  file.write(loaded);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  require(files == (file.moved_to() || file.copied_to() ? 2u : 1u));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check<Status>(text);
  check<RankingEntry>(text);
  save_after_loading<Status>(text);
  save_after_loading<RankingEntry>(text);
  return 0;
}
