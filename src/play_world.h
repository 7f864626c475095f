// The play of one stage as plain data: the field's box, the ball, the paddle, the blocks and the
// items, the balls left and the item effects, the stage's random source, its play clock and
// stopwatch. It reads no scene node, plays no sound and reads no clock: a stage is set up from a
// seed, then advanced one frame at a time from that frame's time and input, and each step returns
// what happened as events. The application turns the events into sounds, pictures and scenes.
// Blocks and items are named by their index in the world's lists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/math_types.h"
#include "item_effects.h"
#include "item_type.h"
#include "play_bodies.h"
#include "stop_watch.h"

// The bodies' own boxes, read once from their models; a missing one leaves that body without a
// size (only tests build a world without models).
struct BodyModels {
  std::optional<engine::Bounds> field;
  std::optional<engine::Bounds> ball;
  std::optional<engine::Bounds> paddle;
  std::optional<engine::Bounds> block;
  std::map<ItemType, engine::Bounds> items;
};

// How a stage starts: what the game record carries into it, and the seed of its random source.
struct StageSetUp {
  int stage = 1;
  bool is_hard_mode = false;
  int balls_left = 2;
  PaddleEffect paddle_effect = PaddleEffect::NONE;
  SpeedEffect speed_effect = SpeedEffect::NONE;
  uint64_t seed = 0;
};

// One frame's time and pointer. The pointer moves the paddle by its travel since the last frame
// of play; a component put back to the middle of the window starts the next travel from 0.
struct PlayInput {
  double dt = 0.0;
  bool has_pointer = false;
  engine::Vec2 pointer{0.0};
  bool recentred_x = false;
  bool recentred_y = false;
};

class PlayWorld {
 public:
  explicit PlayWorld(BodyModels models = {});
  // Gives the bodies their models' boxes (the items' from the next stage set up on).
  void take_models(BodyModels models);

  // Places the paddle, the ball, the blocks and the hidden items of a stage and resets its clock.
  void set_up_stage(const StageSetUp& setup);
  // Launches the held ball forward, right and up at the stage's speed and starts the stopwatch;
  // false (and nothing changes) while the ball flies or play is paused.
  bool launch();
  void pause_or_resume();
  // One frame of play: the paddle, then the falling items, then the ball. A paused world does
  // not change. The events stay valid until the next step.
  const PlayEvents& step(const PlayInput& input);

  // ---- what the world holds, plain data ------------------------------------------------------
  BodyModels models;
  FieldBox field;
  BallBody ball;
  PaddleBody paddle;
  std::vector<BlockBody> blocks;
  std::vector<ItemBody> items;  // in the order of the blocks that hide them
  int stage = 1;
  bool is_hard_mode = false;
  int balls_left = 2;  // below 0: the game is lost
  PaddleEffect paddle_effect = PaddleEffect::NONE;
  SpeedEffect speed_effect = SpeedEffect::NONE;
  bool is_paused = false;
  // Seconds of unpaused play since the stage was set up: the stopwatch and the items' pulse
  // read it.
  double play_clock = 0.0;
  StopWatch stopwatch;
  std::mt19937_64 random;
  double horizontal_mouse_sensitivity = 3100.0;
  double vertical_mouse_sensitivity = 5000.0;
  engine::Vec2 prev_mouse_pos{0.0};

  // ---- what it has come to -------------------------------------------------------------------
  int blocks_left() const;
  bool is_cleared() const { return blocks_left() == 0; }
  bool is_lost() const { return balls_left < 0; }
  double stage_time() const { return stopwatch.get_time(play_clock); }
  // The highest durability among the standing blocks (1 when none stands).
  int max_durability() const;
  // Where the ball stood when this frame's step tested it against the field and the blocks (the
  // reach marker is read from there, with the velocity after any bounce); none if untested.
  const std::optional<engine::Vec3>& tested_from() const { return _tested_from; }
  // A hash of everything that decides how play goes on: equal hashes after equal frames prove a
  // replay exact.
  uint64_t hash() const;
  // The paddle's place clamped to the field: in flight its centre may pass a wall by half a
  // width, with the ball held on it the ball stays inside.
  engine::Vec3 restricted(const engine::Vec3& paddle_pos) const;

 private:
  void _move_paddle(const PlayInput& input);
  void _move_effect_items(double dt);
  engine::Vec3 _get_item_next_pos(ItemBody& item, double dt);
  void _on_collect_effect_item(int index);
  void _apply_bonus(ItemType item_type);
  void _apply_penalty(ItemType item_type);
  void _move_ball(double dt);
  engine::Vec3 _get_next_ball_position(const engine::Vec3& delta);
  void _on_ball_loss();

  PlayEvents _events;
  std::optional<engine::Vec3> _tested_from;
};
