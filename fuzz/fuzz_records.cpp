// Feeds arbitrary bytes to the save-file reader of both record kinds. A read either yields one
// record per element of the file's array or fails as a whole; whatever it yields must be written
// and read back unchanged, and writing is stable (the written text reads back to the same text).
// The saves read are then continued and their stage set up in a game without a window, as the
// player would on the continue screen: every value the game then holds must be in range.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ball.h"
#include "block.h"
#include "constants.h"
#include "json_format.h"
#include "json_io.h"
#include "main.h"
#include "paddle.h"
#include "ranking_entry.h"
#include "records.h"
#include "screens/stage_number_screen.h"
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

// One game for the whole run, started in a scratch folder so that nothing it might write lands
// beside the fuzzer. Its data files are the build's, beside the fuzzer.
Main& game() {
  static Main* app = [] {
    char folder[] = "/tmp/orvanel_fuzz_records_XXXXXX";
    require(::mkdtemp(folder) != nullptr);
    std::filesystem::current_path(folder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::current_path(), ignored);
    });
    return new Main(engine::WindowMode::None);
  }();
  return *app;
}

void continue_saves(const std::string& text) {
  std::vector<std::shared_ptr<Status>> saves;
  try {
    for (auto& record : records_from_text<Status>(text))
      saves.push_back(std::make_shared<Status>(std::move(record)));
  } catch (const JsonIoError&) {
    return;
  }
  keep_newest_saves(saves);
  if (saves.empty()) return;
  Main& app = game();
  for (auto& block : app._blocks) block->remove_node();
  app._status_data = saves;
  app._on_saved_data_selected(0);
  require(app._stat == saves[0]);
  if (app._next_scene != GameScene::STAGE_NUMBER_DISPLAY) {
    require(app._next_scene == GameScene::ALL_STAGES_CLEARED &&
            app._stat->last_cleared_stage == constants::STAGE_COUNT);
    return;
  }
  app._display_stage_number_screen();
  app._stage_number_screen->stash();
  require(app._current_stage >= 1 && app._current_stage <= constants::STAGE_COUNT);
  require(app._balls_left >= 0 && app._balls_left <= constants::MAX_BALLS_LEFT);
  require(std::isfinite(app._ball->speed) && app._ball->speed > 0.0);
  require(!app._blocks.empty());
  const auto paddle = app._paddle->get_tight_bounds();
  require(!paddle || (std::isfinite(paddle->min.x) && std::isfinite(paddle->max.x)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check<Status>(text);
  check<RankingEntry>(text);
  continue_saves(text);
  return 0;
}
