// Main's side of the records: the two save files and the moments the game saves or ranks.
#include <exception>

#include "constants.h"
#include "json_io.h"
#include "main.h"
#include "ranking_entry.h"
#include "records.h"
#include "status.h"

namespace {

template <class Record>
std::vector<std::shared_ptr<Record>> load_records(const char* file_name) {
  std::vector<std::shared_ptr<Record>> data;
  try {
    for (auto& record : read_records<Record>(file_name))
      data.push_back(std::make_shared<Record>(std::move(record)));
  } catch (const std::exception&) {
    // A missing, damaged or foreign file counts as empty; the next write replaces it.
    data.clear();
  }
  return data;
}

template <class Record>
bool write_records_to(const std::vector<std::shared_ptr<Record>>& data, const char* file_name) {
  try {
    write_records(data, file_name);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<std::shared_ptr<Status>> Main::_load_saved_data_status() {
  auto saves = load_records<Status>(constants::STATUS_FILE_NAME);
  // Only a file written by something else holds more than the game keeps, or holds them in
  // another order: the game shows and keeps the newest ones, as its next save would.
  keep_newest_saves(saves);
  return saves;
}

std::vector<std::shared_ptr<RankingEntry>> Main::_load_saved_data_ranking() {
  return load_records<RankingEntry>(constants::RANKING_FILE_NAME);
}

bool Main::_output_to_json_file(const std::vector<std::shared_ptr<Status>>& data) {
  return write_records_to(data, constants::STATUS_FILE_NAME);
}

bool Main::_output_to_json_file(const std::vector<std::shared_ptr<RankingEntry>>& data) {
  return write_records_to(data, constants::RANKING_FILE_NAME);
}

bool Main::_save_status(double clear_time) {
  record_cleared_stage(*_stat, ClearedStage{.stage = _current_stage,
                                            .clear_time = clear_time,
                                            .balls_left = _session.world().balls_left(),
                                            .paddle_effect = _session.world().paddle_effect(),
                                            .speed_effect = _session.world().speed_effect(),
                                            .now = wall_clock_now()});
  file_saved_game(_status_data, _stat);
  return _output_to_json_file(_status_data);
}

void Main::_sort_ranking_data() { _ranking_entry = place_in_ranking(_ranking_data, *_stat); }

void Main::_remove_finished_game() {
  remove_saved_game(_status_data, _stat);
  _output_to_json_file(_status_data);
}

void Main::_register_ranking_name(const std::string& name) {
  if (!_ranking_entry) return;
  _ranking_entry->name = name;
  _output_to_json_file(_ranking_data);
  _ranking_entry.reset();
}
