// One game as it is saved: progress, the player's settings for that game and the nine stored
// camera views. The saved games in status.json are a sequence of these.
#pragma once

#include <array>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <type_traits>

#include "play/constants.h"
#include "play/item_effects.h"

struct PlaySettings;

// (orbit angle, elevation angle, orbit radius), as the orbit camera takes it.
using CameraAngle = std::array<double, 3>;

// Seconds since the Unix epoch when the program started; taken once, so every record created in
// one run starts with the same save time until it is saved.
double program_start_time();
// Seconds since the Unix epoch now.
double wall_clock_now();

struct Status {
  // A game record is never made without saying whether it is a new game.
  explicit Status(bool is_new_game) : is_new_game(is_new_game) {}

  bool is_new_game;
  int bgm_volume = constants::BGM_VOLUME;
  int paddle_color = constants::PADDLE_COLOR;
  double paddle_transparency = constants::PADDLE_TRANSPARENCY;
  int vertical_mouse_sensitivity = constants::VERTICAL_MOUSE_SENSITIVITY;
  int horizontal_mouse_sensitivity = constants::HORIZONTAL_MOUSE_SENSITIVITY;
  double last_cleared_datetime = program_start_time();
  int last_cleared_stage = 0;
  double total_clear_time = 0.0;
  int last_stage_balls = constants::BALLS_LEFT;
  bool is_hard_mode = false;
  bool is_paddle_expanding = false;
  bool is_paddle_shrinking = false;
  bool is_ball_accelerating = false;
  bool is_ball_decelerating = false;
  std::map<int, CameraAngle> camera_angles;

  bool operator==(const Status&) const = default;
};

// Brings every field of a record that came from a file into what the game can use: numbers are
// clamped to their ranges (stage 0 to STAGE_COUNT, volume 0 to 100, colour 0 to 10, transparency
// 0.1 to 1.0, the sensitivities to what the settings panel reaches, balls 0 to MAX_BALLS_LEFT,
// the total time 0 to MAX_CLEAR_TIME), of each pair of effect flags only the one the stage set-up
// would apply stays set, and stored views keep only the digits 1 to 9 with angles the camera can
// take. A record read from a file is a saved game, so is_new_game is false.
void bring_into_range(Status& status);

// The record's JSON object: every field, named as the field, in field order. Reading takes the
// members in any order, keeps the defaults of absent ones, passes over members it does not know
// (a later version's fields), and throws JsonIoError for a missing is_new_game or a value of the
// wrong type; what it returns has been brought into range.
nlohmann::ordered_json record_to_json(const Status& status);
Status record_from_json(const nlohmann::json& object, std::type_identity<Status>);

// The record's settings that play reads, and the record brought up to play's settings.
PlaySettings play_settings_of(const Status& status);
void take_play_settings(Status& status, const PlaySettings& settings);
// The item effects a saved game carries into its next stage, and the record brought up to play's:
// the record keeps each as two flags (enlargement wins over reduction, speed-up over slow-down),
// play and everything else as one value. These are the only conversions between the two.
PaddleEffect paddle_effect_of(const Status& status);
SpeedEffect speed_effect_of(const Status& status);
void take_effects(Status& status, PaddleEffect paddle_effect, SpeedEffect speed_effect);
