// The clocks behind a Status record's save time, and the record's JSON form.
#include "records/status.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "play/play_world.h"
#include "records/json_io.h"

// Returns the system clock's time since its epoch as fractional seconds, so sub-second precision
// is kept in the double.
double wall_clock_now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since_epoch).count();
}

// The function-local static is set on the first call only, and every later call returns that same
// value; C++ makes that first initialisation run once even if threads race.
double program_start_time() {
  static const double start = wall_clock_now();
  return start;
}

namespace {
// Fix the start time while the program starts, not when the first record happens to be made.
[[maybe_unused]] const double start_time_at_load = program_start_time();
}  // namespace

// The camera angle keys are ints, but JSON object keys are strings, so key 3 becomes "3"; each
// angle is written as a three-number array, and ordered_json keeps the members in the order listed
// below.
nlohmann::ordered_json record_to_json(const Status& status) {
  nlohmann::ordered_json angles = nlohmann::ordered_json::object();
  for (const auto& [key, angle] : status.camera_angles) angles[std::to_string(key)] = angle;
  return nlohmann::ordered_json{
      {"is_new_game", status.is_new_game},
      {"bgm_volume", status.bgm_volume},
      {"paddle_color", status.paddle_color},
      {"paddle_transparency", status.paddle_transparency},
      {"vertical_mouse_sensitivity", status.vertical_mouse_sensitivity},
      {"horizontal_mouse_sensitivity", status.horizontal_mouse_sensitivity},
      {"last_cleared_datetime", status.last_cleared_datetime},
      {"last_cleared_stage", status.last_cleared_stage},
      {"total_clear_time", status.total_clear_time},
      {"last_stage_balls", status.last_stage_balls},
      {"is_hard_mode", status.is_hard_mode},
      {"is_paddle_expanding", status.is_paddle_expanding},
      {"is_paddle_shrinking", status.is_paddle_shrinking},
      {"is_ball_accelerating", status.is_ball_accelerating},
      {"is_ball_decelerating", status.is_ball_decelerating},
      {"camera_angles", std::move(angles)},
  };
}

namespace {

// Each key is turned back into an integer, and each value must be an array of exactly three
// numbers or JsonIoError is thrown; no range checks happen here, because bring_into_range handles
// them after the whole record is read.
std::map<int, CameraAngle> camera_angles_from_json(const nlohmann::json& value) {
  if (!value.is_object()) throw JsonIoError("member camera_angles has the wrong type");
  std::map<int, CameraAngle> angles;
  for (const auto& [key, triple] : value.items()) {
    if (!triple.is_array() || triple.size() != 3) throw JsonIoError("a camera angle is not three numbers");
    angles[json_key_to_integer(key)] = {json_to_real(triple[0], "camera_angles"),
                                        json_to_real(triple[1], "camera_angles"),
                                        json_to_real(triple[2], "camera_angles")};
  }
  return angles;
}

}  // namespace

// Works on a record already filled in from a file, in place; it only narrows values and never
// throws.
void bring_into_range(Status& status) {
  using namespace constants;
  status.is_new_game = false;
  status.bgm_volume = std::clamp(status.bgm_volume, 0, MAX_BGM_VOLUME);
  status.paddle_color = std::clamp(status.paddle_color, 0, MAX_PADDLE_COLOR);
  status.paddle_transparency =
      std::clamp(status.paddle_transparency, MIN_PADDLE_TRANSPARENCY, MAX_PADDLE_TRANSPARENCY);
  status.vertical_mouse_sensitivity = std::clamp(
      status.vertical_mouse_sensitivity, MIN_VERTICAL_MOUSE_SENSITIVITY, MAX_VERTICAL_MOUSE_SENSITIVITY);
  status.horizontal_mouse_sensitivity =
      std::clamp(status.horizontal_mouse_sensitivity, MIN_HORIZONTAL_MOUSE_SENSITIVITY,
                 MAX_HORIZONTAL_MOUSE_SENSITIVITY);
  status.last_cleared_stage = std::clamp(status.last_cleared_stage, 0, STAGE_COUNT);
  status.total_clear_time = std::clamp(status.total_clear_time, 0.0, MAX_CLEAR_TIME);
  status.last_stage_balls = std::clamp(status.last_stage_balls, 0, MAX_BALLS_LEFT);
  // The stage set-up gives enlargement precedence over reduction and speed-up over slow-down.
  if (status.is_paddle_expanding) status.is_paddle_shrinking = false;
  if (status.is_ball_accelerating) status.is_ball_decelerating = false;
  // The out-of-range keys are erased before the loop, so the loop only normalises views that will
  // be kept.
  std::erase_if(status.camera_angles, [](const auto& slot) { return slot.first < 1 || slot.first > 9; });
  for (auto& [digit, angle] : status.camera_angles) {
    auto& [orbit, elevation, radius] = angle;
    // Only an orbit outside 0 to 360 is wrapped, so 360 itself stays: 725 becomes 5, and -30 comes
    // back from fmod as -30 and then becomes 330.
    if (orbit < 0.0 || orbit > 360.0) {
      orbit = std::fmod(orbit, 360.0);
      if (orbit < 0.0) orbit += 360.0;
    }
    elevation = std::clamp(elevation, -90.0, 90.0);
    // The radius may be negative; it is clamped symmetrically about zero.
    radius = std::clamp(radius, -MAX_ORBIT_RADIUS, MAX_ORBIT_RADIUS);
  }
}

// is_new_game is looked up before the loop because Status can't be constructed without it; a
// missing one throws before any other member is read.
Status record_from_json(const nlohmann::json& object, std::type_identity<Status>) {
  const auto new_game = object.find("is_new_game");
  if (new_game == object.end()) throw_missing_field("is_new_game");
  Status status(json_to_flag(*new_game, "is_new_game"));

  for (const auto& member : object.items()) {
    const std::string& name = member.key();
    const nlohmann::json& value = member.value();
    // Each helper returns true only when the member's name is its field, so the chain of || below
    // stops at the first match, and a name that matches none leaves every field at its default.
    const auto flag = [&](const char* field, bool& target) {
      if (name != field) return false;
      target = json_to_flag(value, field);
      return true;
    };
    const auto integer = [&](const char* field, int& target) {
      if (name != field) return false;
      target = json_to_integer(value, field);
      return true;
    };
    const auto real = [&](const char* field, double& target) {
      if (name != field) return false;
      target = json_to_real(value, field);
      return true;
    };
    // Already consumed by the constructor above.
    if (name == "is_new_game") continue;
    if (name == "camera_angles") {
      // The whole map is replaced, not merged, so only the file's views remain.
      status.camera_angles = camera_angles_from_json(value);
      continue;
    }
    // Any other member is a field of a later version of the game, or someone's note: the fields
    // this game knows are read all the same.
    [[maybe_unused]] const bool known =
        integer("bgm_volume", status.bgm_volume) || integer("paddle_color", status.paddle_color) ||
        real("paddle_transparency", status.paddle_transparency) ||
        integer("vertical_mouse_sensitivity", status.vertical_mouse_sensitivity) ||
        integer("horizontal_mouse_sensitivity", status.horizontal_mouse_sensitivity) ||
        real("last_cleared_datetime", status.last_cleared_datetime) ||
        integer("last_cleared_stage", status.last_cleared_stage) ||
        real("total_clear_time", status.total_clear_time) ||
        integer("last_stage_balls", status.last_stage_balls) || flag("is_hard_mode", status.is_hard_mode) ||
        flag("is_paddle_expanding", status.is_paddle_expanding) ||
        flag("is_paddle_shrinking", status.is_paddle_shrinking) ||
        flag("is_ball_accelerating", status.is_ball_accelerating) ||
        flag("is_ball_decelerating", status.is_ball_decelerating);
  }
  // Clamping runs after every member is read, so the flag precedence sees the final values
  // whatever order the members came in.
  bring_into_range(status);
  return status;
}

// Brace initialisation fills PlaySettings' members in their declared order, so this order must
// follow that declaration.
PlaySettings play_settings_of(const Status& status) {
  return {status.horizontal_mouse_sensitivity, status.vertical_mouse_sensitivity, status.paddle_color,
          status.paddle_transparency};
}

// The values are copied as they are; nothing here clamps them.
void take_play_settings(Status& status, const PlaySettings& settings) {
  status.horizontal_mouse_sensitivity = settings.horizontal_mouse_sensitivity;
  status.vertical_mouse_sensitivity = settings.vertical_mouse_sensitivity;
  status.paddle_color = settings.paddle_color;
  status.paddle_transparency = settings.paddle_transparency;
}

// Expanding is tested first, so a record with both flags set gives EXPANDING.
PaddleEffect paddle_effect_of(const Status& status) {
  return status.is_paddle_expanding   ? PaddleEffect::EXPANDING
         : status.is_paddle_shrinking ? PaddleEffect::SHRINKING
                                      : PaddleEffect::NONE;
}

SpeedEffect speed_effect_of(const Status& status) {
  return status.is_ball_accelerating   ? SpeedEffect::ACCELERATING
         : status.is_ball_decelerating ? SpeedEffect::DECELERATING
                                       : SpeedEffect::NONE;
}

// Each flag is set from an equality test, so at most one of each pair is ever true, and
// paddle_effect_of and speed_effect_of then return the same effects that were passed in.
void take_effects(Status& status, PaddleEffect paddle_effect, SpeedEffect speed_effect) {
  status.is_paddle_expanding = paddle_effect == PaddleEffect::EXPANDING;
  status.is_paddle_shrinking = paddle_effect == PaddleEffect::SHRINKING;
  status.is_ball_accelerating = speed_effect == SpeedEffect::ACCELERATING;
  status.is_ball_decelerating = speed_effect == SpeedEffect::DECELERATING;
}
