// The rules that keep the saved games and the ranking: what a cleared stage changes in the game
// record, the order and cut of the saves, and the placing of a finished game's result.
#pragma once

#include <memory>
#include <vector>

#include "play/item_effects.h"
#include "records/ranking_entry.h"
#include "records/status.h"

// What the game is at the moment a stage is cleared.
struct ClearedStage {
  int stage = 0;
  double clear_time = 0.0;  // seconds of this stage
  int balls_left = 0;
  PaddleEffect paddle_effect = PaddleEffect::NONE;
  SpeedEffect speed_effect = SpeedEffect::NONE;
  double now = 0.0;  // wall clock, seconds since the Unix epoch
};

// Brings the game record up to the stage just cleared.
void record_cleared_stage(Status& stat, const ClearedStage& cleared);

// Orders the saves newest first, keeping the order of equal times, and drops the oldest beyond
// the limit, never `kept` (when given): what every save does, and what start-up does with a file
// written by something else.
void keep_newest_saves(std::vector<std::shared_ptr<Status>>& status_data,
                       const std::shared_ptr<Status>& kept = nullptr);

// Puts a newly saved game into the saves (a game already there is updated where it stands), orders
// them newest first, keeping the order of equal times, and drops the oldest of the others beyond
// the limit: the game just saved is always kept, whatever the dates of the others.
void file_saved_game(std::vector<std::shared_ptr<Status>>& status_data, const std::shared_ptr<Status>& stat);

// Places the game's result into the ranking: more stages first, then less time, an equal result
// after the one already there; the game's mode comes first, cut to its best few, the other mode
// follows untouched. Returns the new entry when it was made and kept, otherwise nothing.
std::shared_ptr<RankingEntry> place_in_ranking(std::vector<std::shared_ptr<RankingEntry>>& ranking_data,
                                               const Status& stat);

// Takes a finished game out of the saves (by identity). False when it was no longer there.
bool remove_saved_game(std::vector<std::shared_ptr<Status>>& status_data,
                       const std::shared_ptr<Status>& stat);
