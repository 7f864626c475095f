// The play of one stage as plain data: the field's box, the ball, the paddle, the blocks and the
// items, the balls left and the item effects, the stage's random source, its play clock and
// stopwatch. It reads no scene node, plays no sound and reads no clock: a stage is set up from one
// definition, then advanced one frame at a time from that frame's input, and each step returns
// what happened as events that carry what their readers need. The application turns the events
// into sounds, pictures and scenes. Everything else reads the world through const calls; only its
// step changes it (and, for tests and tools, the calls that set a scene). Blocks and items are
// named by their index in the world's lists.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/math_types.h"
#include "play/item_effects.h"
#include "play/item_type.h"
#include "play/play_bodies.h"
#include "play/random_draw.h"
#include "play/stop_watch.h"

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
  // The bodies take their boxes from the models once, for every stage this world sets up.
  explicit PlayWorld(BodyModels models = {});

  // Sets a stage up from its one definition: places the paddle, the ball, the blocks and the
  // hidden items, takes the settings and the pointer's place, seeds the random source and resets
  // the clocks. Nothing of the stage before it is left.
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

  // ---- what the world holds, read only -------------------------------------------------------
  const FieldBox& field() const { return _field; }
  const BallBody& ball() const { return _ball; }
  const PaddleBody& paddle() const { return _paddle; }
  const std::vector<BlockBody>& blocks() const { return _blocks; }
  // In the order of the blocks that hide them.
  const std::vector<ItemBody>& items() const { return _items; }
  int stage() const { return _stage; }
  bool is_hard_mode() const { return _is_hard_mode; }
  // Below 0: the game is lost.
  int balls_left() const { return _balls_left; }
  PaddleEffect paddle_effect() const { return _paddle_effect; }
  SpeedEffect speed_effect() const { return _speed_effect; }
  bool is_paused() const { return _is_paused; }
  // Seconds of unpaused play since the stage was set up: the stopwatch and the items' pulse
  // read it.
  double play_clock() const { return _play_clock; }
  // Whether the stopwatch runs: the ball flies and play is not paused.
  bool is_timing() const { return _stopwatch.is_running(); }
  const PlaySettings& settings() const { return _settings; }
  // Where the pointer was last read in play (the middle after it was put back there): the next
  // frame's travel starts here.
  engine::Vec2 last_pointer() const { return _prev_mouse_pos; }

  // ---- what it has come to -------------------------------------------------------------------
  int blocks_left() const;
  bool is_cleared() const { return blocks_left() == 0; }
  bool is_lost() const { return _balls_left < 0; }
  double stage_time() const { return _stopwatch.get_time(_play_clock); }
  // The highest durability among the standing blocks (1 when none stands).
  int max_durability() const;
  // Where the ball stood when this frame's step tested it against the field and the blocks (the
  // reach marker is read from there, with the velocity after any bounce); none if untested.
  const std::optional<engine::Vec3>& tested_from() const { return _tested_from; }
  // A hash of everything that decides how play goes on: the stage, the bodies' boxes, every body
  // (broken blocks and gone items too), the balls left, the effects, the pause, the stopwatch and
  // the play clock, the sensitivities that move the paddle, where the pointer was last read and
  // the random source's whole state. Equal hashes after equal frames prove a replay exact. What
  // only the pictures read (the ball's warning colour, the paddle's colour) is left out.
  uint64_t hash() const;
  // The paddle's place clamped to the field: in flight its centre may pass a wall by half a
  // width, with the ball held on it the ball stays inside.
  engine::Vec3 restricted(const engine::Vec3& paddle_pos) const;

  // ---- setting a scene -----------------------------------------------------------------------
  // What tests, benchmarks and tools use to arrange a moment of play on a stage just set up, the
  // way a physics world lets its caller place a body and give it a velocity. Play itself never
  // calls them; each tells no event and leaves everything else as it is.
  //
  // The ball at `pos`, flying with `velocity`, without a launch (the stopwatch is left as it is).
  // Its speed, which bounces keep, stays the stage's and the effects'.
  void place_ball(const engine::Vec3& pos, const engine::Vec3& velocity);
  // The paddle at `pos`, as given (not clamped to the field).
  void place_paddle(const engine::Vec3& pos);
  // Takes a block out of play as if broken, its hidden item (if any) left hidden.
  void break_block(size_t index);
  // The stage's items replaced by these, hidden in no block, each as given (falling, or waiting).
  void place_items(std::vector<ItemBody> items);
  // Sets an item falling as its block's break would, by a ball at `ball_pos` leaving with
  // `ball_velocity`.
  void release_item(size_t index, const engine::Vec3& ball_pos, const engine::Vec3& ball_velocity);
  void set_balls_left(int balls_left);
  // The effects, with the paddle's size and the ball's speed that go with them on this stage (the
  // ball's velocity is left as it is).
  void set_effects(PaddleEffect paddle_effect, SpeedEffect speed_effect);
  // The play clock at `seconds` (the stopwatch reads it; the items throb on it).
  void set_play_clock(double seconds);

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

  BodyModels _models;
  FieldBox _field;
  BallBody _ball;
  PaddleBody _paddle;
  std::vector<BlockBody> _blocks;
  std::vector<ItemBody> _items;  // in the order of the blocks that hide them
  int _stage = 1;
  bool _is_hard_mode = false;
  int _balls_left = 2;
  PaddleEffect _paddle_effect = PaddleEffect::NONE;
  SpeedEffect _speed_effect = SpeedEffect::NONE;
  bool _is_paused = false;
  double _play_clock = 0.0;
  StopWatch _stopwatch;
  RandomSource _random;
  PlaySettings _settings;
  engine::Vec2 _prev_mouse_pos{0.0};

  PlayEvents _events;
  std::optional<engine::Vec3> _tested_from;
  bool _last_step_counts = false;
  PlayInput _taken;
};
