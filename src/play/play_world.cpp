// The play world: stage set-up, launching and pausing, and one frame of play (the paddle by the
// pointer, the falling items with their catches and effects, the ball with its hits and its loss),
// each told as events.
#include "play/play_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>

#include "play/ball_motion.h"
#include "play/block_placer.h"
#include "play/helper.h"
#include "play/paddle_control.h"
#include "play/random_draw.h"

namespace {

constexpr double SURGE_SPEED = 70.0;
constexpr double SLOW_ITEM_SPEED = 10.0;
constexpr int SURGE_ODDS = 1000;

// Closed intervals: touching counts.
bool overlaps(double a_min, double a_max, double b_min, double b_max) {
  return a_min <= b_max && !(a_max < b_min);
}

double paddle_factor(PaddleEffect effect) {
  switch (effect) {
    case PaddleEffect::EXPANDING:
      return constants::PADDLE_ENLARGEMENT_FACTOR;
    case PaddleEffect::SHRINKING:
      return constants::PADDLE_REDUCTION_FACTOR;
    default:
      return 1.0;
  }
}

double speed_factor(SpeedEffect effect) {
  switch (effect) {
    case SpeedEffect::ACCELERATING:
      return constants::ACCELERATION_SPEED;
    case SpeedEffect::DECELERATING:
      return constants::DECELERATION_SPEED;
    default:
      return 1.0;
  }
}

// FNV-1a over the bytes of plain values.
class Hasher {
 public:
  void add(double v) { add_bits(std::bit_cast<uint64_t>(v)); }
  void add(const engine::Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(int v) { add_bits(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(bool v) { add_bits(v ? 1u : 0u); }
  void add(size_t v) { add_bits(static_cast<uint64_t>(v)); }
  void add(const engine::Vec2& v) {
    add(v.x);
    add(v.y);
  }
  void add(const std::optional<engine::Bounds>& box) {
    add(box.has_value());
    if (!box) return;
    add(box->min);
    add(box->max);
  }
  // The random source's whole state: its seed and how many values it has given.
  void add(const RandomSource& random) {
    add_bits(random.seed_value());
    add_bits(random.draws());
  }
  uint64_t value() const { return _hash; }

 private:
  void add_bits(uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
      _hash ^= (bits >> (8 * i)) & 0xFFu;
      _hash *= 0x100000001B3ull;
    }
  }
  uint64_t _hash = 0xCBF29CE484222325ull;
};

}  // namespace

PlayWorld::PlayWorld(BodyModels models) : _models(std::move(models)) {
  _field.box = _models.field;
  _ball.model = _models.ball;
  _paddle.model = _models.paddle;
  _events.reserve(16);
}

void PlayWorld::set_up_stage(const StageSetUp& setup) {
  _stage = setup.stage;
  _is_hard_mode = setup.is_hard_mode;
  _balls_left = setup.balls_left;
  _paddle_effect = setup.paddle_effect;
  _speed_effect = setup.speed_effect;
  _settings = setup.settings;
  _prev_mouse_pos = setup.pointer;
  _is_paused = false;
  _stopwatch = StopWatch();
  _events.clear();
  _tested_from.reset();

  _ball.is_moving = false;
  _ball.is_warning = false;
  // A held ball has no velocity: the last stage's would only make this stage's state depend on it.
  _ball.direction_vector = engine::Vec3(0.0);
  const double min_y = _field.min_y();
  _paddle.pos = engine::Vec3(0.0, min_y, 0.0);
  _ball.pos = engine::Vec3(0.0, min_y + _ball.radius() + 0.1, 0.0);
  _paddle.change_scale(_stage, paddle_factor(_paddle_effect));
  _ball.change_speed(_stage, speed_factor(_speed_effect));

  // Each stage has a random source and a play clock of its own, so a replay of it needs its seed
  // and nothing more.
  _play_clock = 0.0;
  _random.seed(setup.seed);

  _blocks.clear();
  for (const BlockSpot& spot : get_block_spots(_stage)) {
    BlockBody block;
    block.model = _models.block;
    block.pos = spot.pos;
    block.durability = spot.durability;
    block.layer = spot.layer;
    _blocks.push_back(block);
  }

  // The stage's items, then (when there are more than blocks) which of them are kept, then which
  // blocks hide them: three draws from the stage's source, in this order.
  std::vector<ItemPlan> plans = plan_effect_items(_random, _stage, _is_hard_mode);
  if (plans.size() > _blocks.size()) {
    std::vector<ItemPlan> kept;
    for (size_t index : random_sample(_random, plans.size(), _blocks.size())) kept.push_back(plans[index]);
    plans = std::move(kept);
  }
  const std::vector<size_t> targets = random_sample(_random, _blocks.size(), plans.size());
  std::vector<int> plan_of_block(_blocks.size(), -1);
  for (size_t p = 0; p < plans.size(); ++p) plan_of_block[targets[p]] = static_cast<int>(p);

  // Items are listed in the order of their blocks, which is also the order they move in.
  _items.clear();
  for (size_t b = 0; b < _blocks.size(); ++b) {
    if (plan_of_block[b] < 0) continue;
    const ItemPlan& plan = plans[static_cast<size_t>(plan_of_block[b])];
    ItemBody item;
    item.type = plan.type;
    item.is_bonus = ::is_bonus(plan.type);
    item.index = plan.index;
    if (auto it = _models.items.find(plan.type); it != _models.items.end()) item.model = it->second;
    item.pos = _blocks[b].pos;
    _blocks[b].item = static_cast<int>(_items.size());
    _items.push_back(item);
  }
}

bool PlayWorld::_launch() {
  if (_ball.is_moving || _is_paused) return false;
  _ball.direction_vector =
      spherical_to_cartesian(_ball.speed, constants::LAUNCH_AZIMUTH, constants::LAUNCH_ELEVATION);
  _ball.is_moving = true;
  _stopwatch.start(_play_clock);
  return true;
}

void PlayWorld::_pause_or_resume() {
  _is_paused = !_is_paused;
  if (!_ball.is_moving) return;
  if (_is_paused) {
    _stopwatch.stop(_play_clock);
  } else {
    _stopwatch.start(_play_clock);
  }
}

const PlayEvents& PlayWorld::step(const PlayInput& input) {
  _events.clear();
  _tested_from.reset();
  // The input as play takes it: a time and a pointer within what play reads, and only the commands
  // it took. A replay records this, so that every value in it is one the replay reader takes.
  PlayInput& taken = _taken;
  taken.dt = std::isnan(input.dt) ? 0.0 : std::clamp(input.dt, 0.0, MAX_FRAME_SECONDS);
  const bool has_pointer = input.has_pointer && !std::isnan(input.pointer.x) && !std::isnan(input.pointer.y);
  taken.has_pointer = has_pointer;
  taken.pointer = has_pointer ? engine::Vec2(std::clamp(input.pointer.x, -MAX_POINTER, MAX_POINTER),
                                             std::clamp(input.pointer.y, -MAX_POINTER, MAX_POINTER))
                              : engine::Vec2(0.0);
  taken.recentred_x = has_pointer && input.recentred_x;
  taken.recentred_y = has_pointer && input.recentred_y;
  taken.settings = input.settings;
  taken.commands.clear();
  for (const PlayCommand command : input.commands) {
    if (taken.commands.size() == MAX_COMMANDS_PER_FRAME) break;
    if (command == PlayCommand::PAUSE) {
      _pause_or_resume();
      _events.push_back({.type = _is_paused ? PlayEventType::PAUSED : PlayEventType::RESUMED,
                         .is_ball_moving = _ball.is_moving});
    } else if (_launch()) {
      _events.push_back({PlayEventType::LAUNCHED});
    } else {
      continue;
    }
    taken.commands.push_back(command);
  }
  if (input.settings) _settings = *input.settings;
  // A paused frame changes nothing; only one that paused or resumed is worth keeping.
  _last_step_counts = !_is_paused || !taken.commands.empty();
  if (_is_paused) return _events;
  _play_clock += taken.dt;
  _move_paddle(taken);
  _move_effect_items(taken.dt);
  _move_ball(taken.dt);

  // A frame that loses the last ball is lost even if it also broke the last block.
  if (_balls_left < 0) {
    _events.push_back({PlayEventType::GAME_OVER});
  } else if (is_cleared()) {
    _stopwatch.stop(_play_clock);
    _events.push_back({PlayEventType::STAGE_CLEARED});
  }
  return _events;
}

int PlayWorld::blocks_left() const {
  return static_cast<int>(
      std::count_if(_blocks.begin(), _blocks.end(), [](const BlockBody& b) { return !b.is_broken; }));
}

int PlayWorld::max_durability() const {
  int most = 1;
  for (const BlockBody& block : _blocks) {
    if (!block.is_broken) most = std::max(most, block.durability);
  }
  return most;
}

engine::Vec3 PlayWorld::restricted(const engine::Vec3& paddle_pos) const {
  return restrict_paddle_movement(paddle_pos, _field, _paddle.half_width(), _ball.radius(), _ball.is_moving);
}

uint64_t PlayWorld::hash() const {
  Hasher h;
  h.add(_stage);
  h.add(_is_hard_mode);
  // The boxes the bodies take from their models.
  h.add(_field.box);
  h.add(_ball.model);
  h.add(_paddle.model);
  h.add(_models.block);
  h.add(_ball.pos);
  h.add(_ball.direction_vector);
  h.add(_ball.speed);
  h.add(_ball.is_moving);
  h.add(_paddle.pos);
  h.add(_paddle.scale);
  // Every block, broken or standing, and the item it hides.
  h.add(_blocks.size());
  for (const BlockBody& block : _blocks) {
    h.add(block.pos);
    h.add(block.durability);
    h.add(block.item);
    h.add(block.is_broken);
  }
  // Every item, hidden, falling or gone, with its kind and its box.
  h.add(_items.size());
  for (const ItemBody& item : _items) {
    h.add(static_cast<int>(item.type));
    h.add(item.is_bonus);
    h.add(item.model);
    h.add(item.pos);
    h.add(item.scale);
    h.add(item.direction_vector);
    h.add(item.is_moving);
    h.add(item.is_removed);
  }
  h.add(_balls_left);
  h.add(static_cast<int>(_paddle_effect));
  h.add(static_cast<int>(_speed_effect));
  h.add(_is_paused);
  h.add(_stopwatch.is_running());
  h.add(stage_time());
  h.add(_play_clock);
  h.add(_settings.horizontal_mouse_sensitivity);
  h.add(_settings.vertical_mouse_sensitivity);
  h.add(_prev_mouse_pos);
  h.add(_random);
  return h.value();
}

// ---- setting a scene ---------------------------------------------------------------------------

void PlayWorld::place_ball(const engine::Vec3& pos, const engine::Vec3& velocity) {
  _ball.pos = pos;
  _ball.direction_vector = velocity;
  _ball.is_moving = true;
}

void PlayWorld::place_paddle(const engine::Vec3& pos) { _paddle.pos = pos; }

void PlayWorld::break_block(size_t index) { _blocks.at(index).is_broken = true; }

void PlayWorld::place_items(std::vector<ItemBody> items) {
  for (BlockBody& block : _blocks) block.item = -1;
  _items = std::move(items);
}

void PlayWorld::release_item(size_t index, const engine::Vec3& ball_pos, const engine::Vec3& ball_velocity) {
  _items.at(index).move_start(ball_pos, ball_velocity, _field.front_face(), _paddle.pos,
                              _paddle.half_width());
}

void PlayWorld::set_balls_left(int balls_left) { _balls_left = balls_left; }

void PlayWorld::set_effects(PaddleEffect paddle_effect, SpeedEffect speed_effect) {
  _paddle_effect = paddle_effect;
  _speed_effect = speed_effect;
  _paddle.change_scale(_stage, paddle_factor(_paddle_effect));
  _ball.change_speed(_stage, speed_factor(_speed_effect));
}

void PlayWorld::set_play_clock(double seconds) { _play_clock = seconds; }

// ---- the paddle -------------------------------------------------------------------------------

void PlayWorld::_move_paddle(const PlayInput& input) {
  if (!input.has_pointer) return;
  // The whole travel since the last frame of play counts, also after a pause.
  const engine::Vec2 delta = _prev_mouse_pos - input.pointer;
  const double x = -delta.x * input.dt * static_cast<double>(_settings.horizontal_mouse_sensitivity);
  const double z = -delta.y * input.dt * static_cast<double>(_settings.vertical_mouse_sensitivity);
  _paddle.pos = restricted(_paddle.pos + engine::Vec3(x, 0.0, z));
  _prev_mouse_pos =
      engine::Vec2(input.recentred_x ? 0.0 : input.pointer.x, input.recentred_y ? 0.0 : input.pointer.y);
}

// ---- the items --------------------------------------------------------------------------------

void PlayWorld::_move_effect_items(double dt) {
  const double min_y = _field.min_y();
  for (size_t i = 0; i < _items.size(); ++i) {
    ItemBody& item = _items[i];
    if (item.is_removed || !item.is_moving) continue;
    item.pos = _get_item_next_pos(item, dt);
    item.pulse_scale(_play_clock);

    // Read per item: a paddle item caught earlier in this pass has already resized the paddle.
    const engine::Bounds pad = _paddle.bounds().value_or(engine::Bounds{});
    const engine::Bounds box = item.bounds();
    const bool caught = overlaps(box.min.y, box.max.y, pad.min.y, pad.max.y) &&
                        overlaps(box.min.x, box.max.x, pad.min.x, pad.max.x) &&
                        overlaps(box.min.z, box.max.z, pad.min.z, pad.max.z);
    if (caught) {
      _on_collect_effect_item(static_cast<int>(i));
    } else if (item.pos.y < min_y - _paddle.thickness() - item.half_thickness()) {
      item.is_removed = true;
      _events.push_back({.type = PlayEventType::ITEM_DISCARDED,
                         .index = static_cast<int>(i),
                         .item = item.type,
                         .is_bonus = item.is_bonus});
    }
  }
}

engine::Vec3 PlayWorld::_get_item_next_pos(ItemBody& item, double dt) {
  const double speed = glm::length(item.direction_vector);
  // Drawn for every moving item on every call, so the random sequence does not depend on kinds.
  const int draw = random_int(_random, 1, SURGE_ODDS);
  if (speed < SLOW_ITEM_SPEED && draw == 1 && !item.is_bonus && speed > 0.0) {
    item.direction_vector *= SURGE_SPEED / speed;
  }
  return item.pos + item.direction_vector * dt;
}

void PlayWorld::_on_collect_effect_item(int index) {
  ItemBody& item = _items[static_cast<size_t>(index)];
  item.is_removed = true;
  if (item.is_bonus) {
    _apply_bonus(item.type);
  } else {
    _apply_penalty(item.type);
  }
  _events.push_back({.type = PlayEventType::ITEM_CAUGHT,
                     .index = index,
                     .item = item.type,
                     .is_bonus = item.is_bonus,
                     .balls_left = _balls_left});
}

void PlayWorld::_apply_bonus(ItemType item_type) {
  switch (item_type) {
    case ItemType::BONUS_B:
      _balls_left += 1;
      break;
    case ItemType::BONUS_P:
      if (_paddle_effect == PaddleEffect::EXPANDING) {
        _balls_left += 1;
      } else {
        _paddle_effect = PaddleEffect::EXPANDING;
        _paddle.change_scale(_stage, constants::PADDLE_ENLARGEMENT_FACTOR);
      }
      break;
    case ItemType::BONUS_S:
      if (_speed_effect == SpeedEffect::DECELERATING) {
        _balls_left += 1;
      } else {
        if (_speed_effect == SpeedEffect::ACCELERATING) {
          _ball.direction_vector = _ball.direction_vector / constants::ACCELERATION_SPEED;
        }
        _speed_effect = SpeedEffect::DECELERATING;
        _ball.direction_vector *= constants::DECELERATION_SPEED;
        _ball.change_speed(_stage, constants::DECELERATION_SPEED);
      }
      break;
    default:
      break;
  }
}

void PlayWorld::_apply_penalty(ItemType item_type) {
  switch (item_type) {
    case ItemType::PENALTY_B:
      _balls_left -= 1;
      break;
    case ItemType::PENALTY_P:
      if (_paddle_effect == PaddleEffect::SHRINKING) {
        _balls_left -= 1;
      } else {
        _paddle_effect = PaddleEffect::SHRINKING;
        _paddle.change_scale(_stage, constants::PADDLE_REDUCTION_FACTOR);
      }
      break;
    case ItemType::PENALTY_S:
      if (_speed_effect == SpeedEffect::ACCELERATING) {
        _balls_left -= 1;
      } else {
        if (_speed_effect == SpeedEffect::DECELERATING) {
          _ball.direction_vector = _ball.direction_vector / constants::DECELERATION_SPEED;
        }
        _speed_effect = SpeedEffect::ACCELERATING;
        _ball.direction_vector *= constants::ACCELERATION_SPEED;
        _ball.change_speed(_stage, constants::ACCELERATION_SPEED);
      }
      break;
    default:
      break;
  }
  // A penalty never ends the game by itself.
  if (_balls_left <= 0) _balls_left = 0;
}

// ---- the ball ---------------------------------------------------------------------------------

void PlayWorld::_move_ball(double dt) {
  if (!_ball.is_moving) {
    // The held ball rides in front of the paddle's centre.
    _ball.pos = _paddle.pos + engine::Vec3(0.0, _ball.radius() + 0.1, 0.0);
    return;
  }
  const engine::Vec3 next = _get_next_ball_position(_ball.direction_vector * dt);
  _ball.pos = next;
  // The warning is decided before the loss: a ball lost in the frame it turned orange stays
  // orange on the paddle until it is launched again.
  _ball.is_warning = _ball.is_near_front(_field.min_y());
  if (is_ball_lost(_field, _ball.radius(), next)) _on_ball_loss();
}

engine::Vec3 PlayWorld::_get_next_ball_position(const engine::Vec3& delta) {
  const engine::Vec3 from = _ball.pos;
  BallWorld world{_ball, _field, _paddle, _blocks, _items, _events};
  const NextBallPosition next = get_next_ball_position(world, delta);
  if (next.was_tested) _tested_from = from;
  return next.position;
}

void PlayWorld::_on_ball_loss() {
  _stopwatch.stop(_play_clock);
  _paddle_effect = PaddleEffect::NONE;
  _speed_effect = SpeedEffect::NONE;
  _balls_left -= 1;
  _paddle.change_scale(_stage, 1.0);
  _ball.change_speed(_stage, 1.0);
  _ball.is_moving = false;
  _events.push_back({.type = PlayEventType::BALL_LOST, .balls_left = _balls_left});
  // Put the ball back on the paddle now rather than on the next frame: a click that arrives
  // before the next frame's step would otherwise launch it from where it was lost, outside the box.
  _paddle.pos = restricted(_paddle.pos);
  _move_ball(0.0);
}
