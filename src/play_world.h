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

// The player's settings that play reads: how far the pointer moves the paddle, and the paddle's
// looks (which the pictures of play read from the world, so a replay shows them as they were).
struct PlaySettings {
  int horizontal_mouse_sensitivity = constants::HORIZONTAL_MOUSE_SENSITIVITY;
  int vertical_mouse_sensitivity = constants::VERTICAL_MOUSE_SENSITIVITY;
  int paddle_color = constants::PADDLE_COLOR;
  double paddle_transparency = constants::PADDLE_TRANSPARENCY;
  bool operator==(const PlaySettings&) const = default;
};

// How a stage starts: what the game record carries into it, the player's settings, where the
// pointer was last read, and the seed of its random source.
struct StageSetUp {
  int stage = 1;
  bool is_hard_mode = false;
  int balls_left = 2;
  PaddleEffect paddle_effect = PaddleEffect::NONE;
  SpeedEffect speed_effect = SpeedEffect::NONE;
  uint64_t seed = 0;
  PlaySettings settings;
  engine::Vec2 pointer{0.0};
  bool operator==(const StageSetUp&) const = default;
};

// What the player asks of play between two frames, in the order given. A frame takes this many at
// most; no hand is that fast.
enum class PlayCommand : uint8_t { LAUNCH = 1, PAUSE = 2 };
inline constexpr size_t MAX_COMMANDS_PER_FRAME = 16;

// A frame longer than this is not a frame of play (the game stops for much less); a longer one,
// after the computer slept say, counts as this long.
inline constexpr double MAX_FRAME_SECONDS = 60.0;
// Pointer coordinates run from -1 to 1 over the window; a pointer dragged outside a window reads
// further, and play takes it only this far (a replay holds no other value).
inline constexpr double MAX_POINTER = 4.0;

// One frame's input: its time, the pointer, the commands given since the last frame (in order)
// and the settings when they changed. The pointer moves the paddle by its travel since the last
// frame of play; a component put back to the middle of the window starts the next travel from 0.
// A replay is a stage's set-up and its frames' inputs.
struct PlayInput {
  double dt = 0.0;
  bool has_pointer = false;
  engine::Vec2 pointer{0.0};
  bool recentred_x = false;
  bool recentred_y = false;
  std::optional<PlaySettings> settings;
  std::vector<PlayCommand> commands;
  bool operator==(const PlayInput&) const = default;
};

class PlayWorld {
 public:
  explicit PlayWorld(BodyModels models = {});
  // Gives the bodies their models' boxes (the items' from the next stage set up on).
  void take_models(BodyModels models);

  // Places the paddle, the ball, the blocks and the hidden items of a stage and resets its clock.
  void set_up_stage(const StageSetUp& setup);
  // One frame of play. First the frame's commands in their order (a launch is taken only with
  // the ball held and play going on; a pause pauses or resumes), then its settings; then, unless
  // paused, the paddle, the falling items and the ball. The events stay valid until the next step.
  const PlayEvents& step(const PlayInput& input);
  // Whether the last step moved anything (it was not paused), or took a command.
  bool last_step_counts() const { return _last_step_counts; }
  // The last step's input as play took it: time and pointer within what play reads, and only the
  // commands it took (a launch of a ball in flight is not). What a replay records.
  const PlayInput& last_input() const { return _taken; }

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
  PlaySettings settings;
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
  // Launches the held ball forward, right and up at the stage's speed and starts the stopwatch;
  // false (and nothing changes) while the ball flies or play is paused.
  bool _launch();
  void _pause_or_resume();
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
  bool _last_step_counts = false;
  PlayInput _taken;
};
