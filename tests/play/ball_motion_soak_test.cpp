// Property test of the ball's motion in the real field with the game's models: random blocks,
// random launches, frame times from 1/240 s to 1/15 s and speeds up to stage 20 with the speed-up
// penalty. The ball must never end a frame beyond a wall by more than that frame's displacement,
// never leave the box except through the front face, and never carry a NaN or an infinity.
//
// The unit run soaks a million frames over four seeded runs. ORVANEL_SOAK_FRAMES sets another total
// and ORVANEL_SOAK_SEED another first seed, for longer hunts than the normal test run can afford.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "play/block_placer.h"
#include "play/constants.h"
#include "play/helper.h"
#include "play/paddle_control.h"
#include "support/physics_fixture.h"
#include "support/play_world_fixture.h"

using namespace physics_test;

namespace {

long long env_number(const char* name, long long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr) return fallback;
  const long long value = std::atoll(text);
  return value > 0 ? value : fallback;
}

bool is_finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct SoakCounts {
  long frames = 0;
  long launches = 0;
  long front_losses = 0;
  long blocks_broken = 0;
};

class Soak {
 public:
  // The bodies take the boxes of the game's own models, as the play world does.
  explicit Soak(uint64_t seed) : _random(seed) {
    const BodyModels& models = game_models();
    _models_loaded = models.field && models.ball && models.paddle && models.block;
    _field.box = models.field;
    _ball.model = models.ball;
    _paddle.model = models.paddle;
    _paddle.pos = Vec3(0.0, _field.min_y(), 0.0);
    _block_model = models.block;
    _events.reserve(16);
  }

  bool models_loaded() const { return _models_loaded; }

  // Runs the frames; returns an empty string or the first broken invariant with its frame.
  std::string run(long frames, SoakCounts& counts) {
    const auto box = *_field.box;
    const double r = _ball.radius();
    std::uniform_real_distribution<double> frame_time(1.0 / 240.0, 1.0 / 15.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    BallWorld world{_ball, _field, _paddle, _blocks, _items, _events};

    place_blocks();
    launch();
    ++counts.launches;
    bool has_left_through_front = false;
    for (long frame = 0; frame < frames; ++frame) {
      ++counts.frames;
      move_paddle();
      if (unit(_random) < 0.002) change_speed_in_flight();

      const double dt = frame_time(_random);
      const Vec3 before = _ball.pos;
      const Vec3 delta = _ball.direction_vector * dt;
      const Vec3 velocity_before = _ball.direction_vector;
      _events.clear();
      const Vec3 next = get_next_ball_position(world, delta).position;
      _ball.pos = next;
      _history[frame % HISTORY] = Trace{before, velocity_before, dt, next, _ball.direction_vector};
      counts.blocks_broken += count(_events, PlayEventType::BLOCK_BROKEN);

      // The walls hold the ball only until it leaves through the open front face; out there it flies
      // on freely until it counts as lost (or the paddle's edge sends it back into the box).
      const double reach = glm::length(delta);
      const bool is_inside = next.y >= box.min.y && next.x >= box.min.x && next.x <= box.max.x &&
                             next.z >= box.min.z && next.z <= box.max.z && next.y <= box.max.y;
      if (next.y < box.min.y) has_left_through_front = true;
      if (is_inside) has_left_through_front = false;
      const char* fault = nullptr;
      if (!is_finite(next) || !is_finite(_ball.direction_vector)) fault = "not finite";
      if (!has_left_through_front) {
        if (next.x < box.min.x - reach) fault = "past the left wall";
        if (next.x > box.max.x + reach) fault = "past the right wall";
        if (next.z < box.min.z - reach) fault = "past the floor";
        if (next.z > box.max.z + reach) fault = "past the ceiling";
        if (next.y > box.max.y + reach) fault = "past the back wall";
      }
      const bool lost = is_ball_lost(_field, r, next);
      if (lost && !has_left_through_front) fault = "lost without leaving through the front";
      if (fault != nullptr) {
        std::ostringstream out;
        out << fault << " at frame " << frame << ": from (" << before.x << ", " << before.y << ", "
            << before.z << ") to (" << next.x << ", " << next.y << ", " << next.z << "), dt " << dt
            << ", speed " << _ball.speed << "\nlast frames (from, velocity, dt, to, velocity after):";
        for (long back = std::min<long>(frame, HISTORY - 1); back >= 0; --back) {
          const Trace& t = _history[(frame - back) % HISTORY];
          out << "\n  " << glm::to_string(t.from) << " " << glm::to_string(t.velocity) << " " << t.dt << " "
              << glm::to_string(t.to) << " " << glm::to_string(t.velocity_after);
        }
        return out.str();
      }
      if (lost) {
        ++counts.front_losses;
        if (all_broken()) place_blocks();
        launch();
        ++counts.launches;
        has_left_through_front = false;
      } else if (all_broken()) {
        place_blocks();
      }
    }
    return {};
  }

 private:
  // A random share of a random stage's cells, with random durabilities.
  void place_blocks() {
    _blocks.clear();
    std::uniform_int_distribution<int> stage(1, 20), durability(1, 4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double share = 0.2 + 0.8 * unit(_random);
    for (const BlockSpot& spot : get_block_spots(stage(_random))) {
      if (unit(_random) > share) continue;
      BlockBody block;
      block.model = _block_model;
      block.pos = spot.pos;
      block.durability = durability(_random);
      block.layer = spot.layer;
      _blocks.push_back(block);
    }
  }

  bool all_broken() const {
    return std::all_of(_blocks.begin(), _blocks.end(), [](const BlockBody& b) { return b.is_broken; });
  }

  double random_speed() {
    std::uniform_int_distribution<int> stage(1, 20);
    const double magnifications[] = {constants::DECELERATION_SPEED, 1.0, constants::ACCELERATION_SPEED};
    std::uniform_int_distribution<int> which(0, 2);
    _stage = stage(_random);
    _ball.change_speed(_stage, magnifications[which(_random)]);
    return _ball.speed;
  }

  // From in front of the paddle like the game, or from anywhere inside the box clear of blocks,
  // in a random direction with some depth forward.
  void launch() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto box = *_field.box;
    const double r = _ball.radius();
    Vec3 start;
    if (unit(_random) < 0.5) {
      start = _paddle.pos + Vec3(0.0, r + 0.1, 0.0);
      start.x = std::clamp(start.x, box.min.x + r, box.max.x - r);
      start.z = std::clamp(start.z, box.min.z + r, box.max.z - r);
    } else {
      for (;;) {
        start = Vec3(box.min.x + r + unit(_random) * (box.max.x - box.min.x - 2.0 * r),
                     box.min.y + r + 0.1 + unit(_random) * (box.max.y - box.min.y - 2.0 * r - 0.1),
                     box.min.z + r + unit(_random) * (box.max.z - box.min.z - 2.0 * r));
        if (clear_of_blocks(start, r)) break;
      }
    }
    const double azimuth = 10.0 + 160.0 * unit(_random);
    const double elevation = -80.0 + 160.0 * unit(_random);
    _is_following = unit(_random) < 0.7;
    _ball.pos = start;
    _ball.direction_vector = spherical_to_cartesian(random_speed(), azimuth, elevation);
    _ball.is_moving = true;
  }

  bool clear_of_blocks(const Vec3& p, double r) const {
    for (const BlockBody& block : _blocks) {
      if (block.is_broken) continue;
      const auto b = *block.bounds();
      if (p.x > b.min.x - r && p.x < b.max.x + r && p.y > b.min.y - r && p.y < b.max.y + r &&
          p.z > b.min.z - r && p.z < b.max.z + r) {
        return false;
      }
    }
    return true;
  }

  // A speed item caught in flight: the ball takes the new speed along its direction.
  void change_speed_in_flight() {
    const double old_speed = _ball.speed;
    const double new_speed = random_speed();
    _ball.direction_vector *= new_speed / old_speed;
  }

  // The player's hand: for some balls it follows the ball (long rallies off the paddle, its edges
  // and corners), for others it wanders; either way jittery and within the paddle's range.
  void move_paddle() {
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    Vec3 step(jitter(_random), 0.0, jitter(_random));
    if (_is_following) {
      const Vec3 towards = _ball.pos - _paddle.pos;
      step.x += std::clamp(towards.x, -2.0, 2.0);
      step.z += std::clamp(towards.z, -2.0, 2.0);
    }
    const Vec3 wanted = _paddle.pos + step;
    _paddle.pos = restrict_paddle_movement(wanted, _field, _paddle.half_width(), _ball.radius(), true);
  }

  struct Trace {
    Vec3 from, velocity;
    double dt;
    Vec3 to, velocity_after;
  };
  static constexpr long HISTORY = 6;
  Trace _history[HISTORY]{};

  std::mt19937_64 _random;
  bool _models_loaded = false;
  FieldBox _field;
  BallBody _ball;
  PaddleBody _paddle;
  std::optional<engine::Bounds> _block_model;
  std::vector<BlockBody> _blocks;
  std::vector<ItemBody> _items;
  PlayEvents _events;
  int _stage = 1;
  bool _is_following = false;
};

}  // namespace

TEST(BallMotionSoak, BallStaysInTheBoxExceptThroughTheFront) {
  const long frames = static_cast<long>(env_number("ORVANEL_SOAK_FRAMES", 1000000));
  const uint64_t first_seed = static_cast<uint64_t>(env_number("ORVANEL_SOAK_SEED", 0x5eed0000));
  const int runs = 4;
  SoakCounts total;
  for (int run = 0; run < runs; ++run) {
    Soak soak(first_seed + run);
    ASSERT_TRUE(soak.models_loaded());
    const std::string fault = soak.run(frames / runs, total);
    ASSERT_EQ(fault, "") << "seed " << first_seed + run;
  }
  // The soak must have exercised play: launches, losses through the front and broken blocks.
  EXPECT_GT(total.front_losses, 0);
  EXPECT_GT(total.blocks_broken, 0);
  RecordProperty("frames", std::to_string(total.frames));
  RecordProperty("front_losses", std::to_string(total.front_losses));
  RecordProperty("blocks_broken", std::to_string(total.blocks_broken));
  std::printf("soak: %ld frames, %ld launches, %ld losses through the front, %ld blocks broken\n",
              total.frames, total.launches, total.front_losses, total.blocks_broken);
}
