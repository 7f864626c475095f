// The ranking record's JSON form.
#include "records/ranking_entry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "play/constants.h"
#include "records/json_io.h"

void bring_into_range(RankingEntry& entry) {
  using namespace constants;
  entry.last_cleared_stage = std::clamp(entry.last_cleared_stage, 0, STAGE_COUNT);
  entry.total_clear_time = std::clamp(entry.total_clear_time, 0.0, MAX_CLEAR_TIME);
  entry.rank = std::clamp(entry.rank, 0, MAX_RANKING_DATA);
}

nlohmann::ordered_json record_to_json(const RankingEntry& entry) {
  // The keys go out in this order because ordered_json keeps insertion order; reading does not
  // depend on it.
  return nlohmann::ordered_json{
      {"last_cleared_datetime", entry.last_cleared_datetime},
      {"last_cleared_stage", entry.last_cleared_stage},
      {"total_clear_time", entry.total_clear_time},
      {"is_hard_mode", entry.is_hard_mode},
      {"name", entry.name},
      {"rank", entry.rank},
  };
}

RankingEntry record_from_json(const nlohmann::json& object, std::type_identity<RankingEntry>) {
  // Looks a member up by name and throws through throw_missing_field when it is absent, so a
  // record lacking any of the four required fields is dropped by the caller.
  const auto required = [&](const char* field) -> const nlohmann::json& {
    const auto found = object.find(field);
    if (found == object.end()) throw_missing_field(field);
    return *found;
  };
  // The order in which C++ evaluates these four arguments is unspecified, so when several fields
  // are missing, which one is reported is not fixed.
  RankingEntry entry(json_to_real(required("last_cleared_datetime"), "last_cleared_datetime"),
                     json_to_integer(required("last_cleared_stage"), "last_cleared_stage"),
                     json_to_real(required("total_clear_time"), "total_clear_time"),
                     json_to_flag(required("is_hard_mode"), "is_hard_mode"));
  // An absent name or rank keeps the constructor defaults, an empty name and rank 0.
  for (const auto& [name, value] : object.items()) {
    if (name == "name") {
      entry.name = json_to_text(value, "name");
    } else if (name == "rank") {
      entry.rank = json_to_integer(value, "rank");
    }
    // Any other member is a later version's field: the entry is read all the same.
  }
  // A rank of -3 in the file becomes 0 here, and a negative total time becomes 0.0.
  bring_into_range(entry);
  return entry;
}
