// Feeds arbitrary bytes to the save-file reader of both record kinds. A read either yields one
// record per element of the file's array or fails as a whole; whatever it yields must be written
// and read back unchanged, and writing is stable (the written text reads back to the same text).
// What the game then makes of the saves read is fuzz_continue_save's part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json_format.h"
#include "json_io.h"
#include "ranking_entry.h"
#include "status.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool same(const Status& a, const Status& b) { return a == b; }
bool same(const RankingEntry& a, const RankingEntry& b) {
  return a == b && a.name == b.name && a.rank == b.rank;
}

template <class Record>
void check(const std::string& text) {
  std::vector<Record> records;
  try {
    records = records_from_text<Record>(text);
  } catch (const JsonIoError&) {
    return;  // the whole file counts as empty
  }
  // A whole sequence: one record per element of the top-level array.
  const auto top = nlohmann::json::parse(text, nullptr, false);
  require(top.is_array() && top.size() == records.size());

  std::vector<std::shared_ptr<Record>> shared;
  for (const auto& r : records) shared.push_back(std::make_shared<Record>(r));
  const std::string written = format_json(records_to_json(shared));
  for (unsigned char c : written) require(c == '\n' || (c >= 0x20 && c <= 0x7E));

  const auto again = records_from_text<Record>(written);
  require(again.size() == records.size());
  for (size_t i = 0; i < records.size(); ++i) require(same(again[i], records[i]));
  std::vector<std::shared_ptr<Record>> shared_again;
  for (const auto& r : again) shared_again.push_back(std::make_shared<Record>(r));
  require(format_json(records_to_json(shared_again)) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check<Status>(text);
  check<RankingEntry>(text);
  return 0;
}
