// An automatic player for tests: drives the real game in virtual mode through the inputs a person
// gives (pointer movement, clicks, keys, typed text), and checks the game's invariants on every
// frame while it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main.h"

struct AutoPlayerOptions {
  uint64_t seed = 1;
  bool hard_mode = false;
  bool continue_save = false;   // on the title, continue the newest save instead of a new game
  int quit_at_stage = 0;        // press space once this stage is in play (0: never)
  int lose_all_from_stage = 0;  // from this stage on, miss every ball on purpose (0: never)
  double miss_chance = 0.005;   // chance to miss a ball on purpose on an approach
  std::string name = "テスト";  // typed on the name input screen
  double frame_time = 1.0 / 60.0;
  long long max_frames = 3'000'000;
};

struct StageRecord {
  int stage = 0;
  double simulated_seconds = 0.0;  // frames of GAME_PLAY times the frame time
  long long frames = 0;
};

struct AutoPlayerReport {
  std::vector<StageRecord> stages;
  long long frames = 0;
  double longest_step_us = 0.0;
  int balls_lost = 0;
  int items_caught = 0;
  int pauses = 0;
  int views_stored = 0;
  bool reached_ranking = false;
  bool entered_name = false;
  std::vector<std::string> violations;  // invariant failures, first few only
};

class AutoPlayer {
 public:
  AutoPlayer(Main& app, AutoPlayerOptions options);

  // Plays until `done` says so (checked every frame) or the frame budget runs out.
  template <class Done>
  AutoPlayerReport play(Done done) {
    while (_report.frames < _options.max_frames && !done(_app)) frame();
    return _report;
  }
  const AutoPlayerReport& report() const { return _report; }
  void frame();

  // Low-level inputs, also useful to tests.
  void point_at(double aspect_x, double aspect_z);  // a place on aspect2d
  // Puts the pointer at render2d coordinates: the virtual pointer, or the system's in a window.
  void move_pointer(const engine::Vec2& pointer);
  void press(const std::string& button);  // "mouse1" or "mouse3"
  void release(const std::string& button);
  void key(const std::string& name, bool control = false);
  void type(const std::string& utf8);
  void step();

 private:
  void act();
  void play_frame();
  void read_arrival();
  void steer_paddle();
  void check_invariants();
  void violation(const std::string& what);

  Main& _app;
  AutoPlayerOptions _options;
  std::mt19937_64 _rng;
  AutoPlayerReport _report;

  GameScene _last_scene = GameScene::RANKING;
  long long _scene_frames = 0;
  int _pending_release = 0;  // frames until mouse1 is released
  bool _name_typed = false;
  bool _tried_continue = false;  // on this visit to the title
  bool _leaving = false;         // space pressed to leave play

  // Play state seen by the invariants.
  size_t _blocks_seen = 0;
  size_t _items_seen = 0;
  int _balls_seen = 0;
  bool _was_moving = false;
  bool _miss_this_approach = false;
  double _approach_offset_x = 0.0, _approach_offset_z = 0.0;
  double _last_dir_y = 0.0;
  int _pause_frames_left = 0;
  int _held_frames = 0;
  std::optional<engine::Vec3> _arrival;  // where the ball will meet the paddle's plane
};
