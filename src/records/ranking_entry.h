// One result in the ranking. Both modes share one sequence, saved as ranking.json.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>

struct RankingEntry {
  RankingEntry(double last_cleared_datetime, int last_cleared_stage, double total_clear_time,
               bool is_hard_mode, std::string name = "", int rank = 0)
      : last_cleared_datetime(last_cleared_datetime),
        last_cleared_stage(last_cleared_stage),
        total_clear_time(total_clear_time),
        is_hard_mode(is_hard_mode),
        name(std::move(name)),
        rank(rank) {}

  double last_cleared_datetime;
  int last_cleared_stage;
  double total_clear_time;
  bool is_hard_mode;
  std::string name;  // empty until the player has entered it
  int rank;          // place in its mode when it was made; later entries do not change it

  // The same result, whoever entered it: a game that is ranked again without a new clear must
  // be recognised as already there.
  bool operator==(const RankingEntry& other) const {
    return last_cleared_datetime == other.last_cleared_datetime &&
           last_cleared_stage == other.last_cleared_stage && total_clear_time == other.total_clear_time &&
           is_hard_mode == other.is_hard_mode;
  }
};

// Clamps the numbers of an entry that came from a file to what the ranking can hold and show:
// stage 0 to STAGE_COUNT, total time 0 to MAX_CLEAR_TIME, rank 0 to MAX_RANKING_DATA. The name is
// kept as it is; the screens decide how much of it they show.
void bring_into_range(RankingEntry& entry);

// The entry's JSON object, fields in order. Reading takes the members in any order; name and rank
// may be absent, the other four must be there; members it does not know are passed over, and
// wrong types throw JsonIoError. What reading returns has been brought into range.
nlohmann::ordered_json record_to_json(const RankingEntry& entry);
RankingEntry record_from_json(const nlohmann::json& object, std::type_identity<RankingEntry>);
