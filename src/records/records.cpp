// Saving progress and ranking results.
#include "records/records.h"

#include <algorithm>

#include "play/constants.h"

void record_cleared_stage(Status& stat, const ClearedStage& cleared) {
  // Only a save edited to its limits can be pushed past them by play; what is saved stays within
  // what the game reads back unchanged.
  stat.total_clear_time = std::min(stat.total_clear_time + cleared.clear_time, constants::MAX_CLEAR_TIME);
  stat.last_stage_balls = std::min(cleared.balls_left, constants::MAX_BALLS_LEFT);
  stat.last_cleared_stage = cleared.stage;
  stat.last_cleared_datetime = cleared.now;
  take_effects(stat, cleared.paddle_effect, cleared.speed_effect);
}

void keep_newest_saves(std::vector<std::shared_ptr<Status>>& status_data,
                       const std::shared_ptr<Status>& kept) {
  std::stable_sort(status_data.begin(), status_data.end(), [](const auto& a, const auto& b) {
    return a->last_cleared_datetime > b->last_cleared_datetime;
  });
  // The cut goes from the oldest end; the kept save is stepped over wherever its date puts it.
  const auto limit = static_cast<size_t>(constants::MAX_SAVE_DATA);
  for (size_t at = status_data.size(); status_data.size() > limit && at-- > 0;)
    if (status_data[at] != kept) status_data.erase(status_data.begin() + static_cast<std::ptrdiff_t>(at));
}

void file_saved_game(std::vector<std::shared_ptr<Status>>& status_data, const std::shared_ptr<Status>& stat) {
  if (stat->is_new_game) {
    stat->is_new_game = false;
    // A record is a save once: adding the same game again must not take a second slot.
    if (std::find(status_data.begin(), status_data.end(), stat) == status_data.end())
      status_data.push_back(stat);
  }
  // The game just saved stays, even when ten others carry later dates (a clock set back, or
  // saves made on another machine): the player was just told it was saved.
  keep_newest_saves(status_data, stat);
}

std::shared_ptr<RankingEntry> place_in_ranking(std::vector<std::shared_ptr<RankingEntry>>& ranking_data,
                                               const Status& stat) {
  auto entry = std::make_shared<RankingEntry>(stat.last_cleared_datetime, stat.last_cleared_stage,
                                              stat.total_clear_time, stat.is_hard_mode);
  const bool is_existing = std::any_of(ranking_data.begin(), ranking_data.end(),
                                       [&](const auto& other) { return *other == *entry; });
  if (!is_existing) ranking_data.push_back(entry);

  std::stable_sort(ranking_data.begin(), ranking_data.end(), [](const auto& a, const auto& b) {
    if (a->last_cleared_stage != b->last_cleared_stage) return a->last_cleared_stage > b->last_cleared_stage;
    return a->total_clear_time < b->total_clear_time;
  });

  std::vector<std::shared_ptr<RankingEntry>> current;
  std::vector<std::shared_ptr<RankingEntry>> not_current;
  for (const auto& e : ranking_data) {
    if (e->is_hard_mode != stat.is_hard_mode)
      not_current.push_back(e);
    else if (current.size() < static_cast<size_t>(constants::MAX_RANKING_DATA))
      current.push_back(e);
  }
  const auto place = std::find(current.begin(), current.end(), entry);
  const bool is_kept = place != current.end();
  const int rank = static_cast<int>(place - current.begin()) + 1;

  ranking_data = std::move(current);
  ranking_data.insert(ranking_data.end(), not_current.begin(), not_current.end());

  if (is_existing || !is_kept) return nullptr;
  entry->rank = rank;
  return entry;
}

bool remove_saved_game(std::vector<std::shared_ptr<Status>>& status_data,
                       const std::shared_ptr<Status>& stat) {
  const auto found = std::find(status_data.begin(), status_data.end(), stat);
  if (found == status_data.end()) return false;
  status_data.erase(found);
  return true;
}
