// Main's side of the records: the two save files and the moments the game saves or ranks.
#include <exception>
#include <string>

#include "app/main.h"
#include "play/constants.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/records.h"
#include "records/save_file.h"
#include "records/status.h"
#include "screens/ranking_screen.h"
#include "screens/title_screen.h"

namespace {

template <class Record>
bool write_records_to(SaveFile& file, const std::vector<std::shared_ptr<Record>>& data) {
  try {
    file.write(data);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<std::shared_ptr<Status>> Main::_load_saved_data_status() {
  // Playing a replay back (or checking one) never saves: it leaves the player's files alone.
  auto saves = _status_file.load<Status>(/*may_move_aside=*/!_play_back);
  // Only a file written by something else holds more than the game keeps, or holds them in
  // another order: the game shows and keeps the newest ones, as its next save would.
  keep_newest_saves(saves);
  return saves;
}

std::vector<std::shared_ptr<RankingEntry>> Main::_load_saved_data_ranking() {
  return _ranking_file.load<RankingEntry>(/*may_move_aside=*/!_play_back);
}

bool Main::_output_to_json_file(const std::vector<std::shared_ptr<Status>>& data) {
  return write_records_to(_status_file, data);
}

bool Main::_output_to_json_file(const std::vector<std::shared_ptr<RankingEntry>>& data) {
  return write_records_to(_ranking_file, data);
}

void Main::_tell_set_aside_files() {
  std::string lines;
  for (const SaveFile* file : {&_status_file, &_ranking_file}) {
    if (!file->moved_to()) continue;
    if (!lines.empty()) lines += "\n";
    lines += file->path().filename().string() + " が読めないため " + file->moved_to()->filename().string() +
             " に移しました";
  }
  _title_screen->set_notice(lines);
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
  // The ranking screen always follows the completion (after the name, when one is asked for).
  if (!_output_to_json_file(_status_data))
    _ranking_screen->tell("クリアしたゲームデータを削除できませんでした");
}

void Main::_register_ranking_name(const std::string& name) {
  if (!_ranking_entry) return;
  _ranking_entry->name = name;
  if (!_output_to_json_file(_ranking_data)) _ranking_screen->tell("ランキングが保存できませんでした");
  _ranking_entry.reset();
}
