#include "frame_rate.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "ball.h"
#include "bench_support.h"
#include "block.h"
#include "blue_sky.h"
#include "effect_item.h"
#include "engine/events.h"
#include "engine/tasks.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "status.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The moment the frames are drawn from, put back every so often so the ball never leaves and
// the items never land.
struct Moment {
  engine::Vec3 ball_pos, ball_velocity;
  std::vector<size_t> items;  // indices into the world's items
  std::vector<std::pair<engine::Vec3, engine::Vec3>> item_motion;

  void restore(Main& app) const {
    PlayWorld& world = app._world;
    world.ball.pos = ball_pos;
    world.ball.direction_vector = ball_velocity;
    world.ball.is_moving = true;
    world.balls_left = 2;
    // Items released by blocks broken during the run fall on until the game drops them.
    for (size_t i = 0; i < items.size(); ++i) {
      ItemBody& item = world.items[items[i]];
      item.is_removed = false;
      item.pos = item_motion[i].first;
      item.direction_vector = item_motion[i].second;
    }
  }
};

// Puts the ball just beside a block that holds an item still waiting, on a side no other block
// covers, flying straight at it with one hit left on it: the next step breaks it and releases
// the item. False when no such block is left.
bool aim_at_block(Main& app, double dt) {
  PlayWorld& world = app._world;
  const double radius = world.ball.radius();
  const double speed = world.ball.speed;
  for (BlockBody& block : world.blocks) {
    if (block.is_broken || block.item < 0 || world.items[size_t(block.item)].is_moving) continue;
    const auto bounds = block.bounds();
    if (!bounds) continue;
    const engine::Vec3 centre = (bounds->min + bounds->max) * 0.5;
    for (int side = 0; side < 6; ++side) {
      const int axis = side / 2;
      const double sign = side % 2 == 0 ? -1.0 : 1.0;  // the ball comes from this side
      const double face = sign < 0.0 ? bounds->min[axis] : bounds->max[axis];
      // The room the ball needs beside the face, which no other block may touch.
      engine::Bounds room;
      room.min = centre - engine::Vec3(2.0 * radius);
      room.max = centre + engine::Vec3(2.0 * radius);
      room.min[axis] = std::min(face, face + sign * 4.0 * radius);
      room.max[axis] = std::max(face, face + sign * 4.0 * radius);
      const bool covered = std::any_of(world.blocks.begin(), world.blocks.end(), [&](const BlockBody& other) {
        if (&other == &block || other.is_broken) return false;
        const auto b = other.bounds();
        return b && glm::all(glm::lessThan(b->min, room.max)) && glm::all(glm::lessThan(room.min, b->max));
      });
      if (covered) continue;
      engine::Vec3 pos = centre;
      pos[axis] = face + sign * (radius + speed * dt * 0.5);
      const FieldBox& field = world.field;
      const bool inside = pos.x - radius > field.min_x() && pos.x + radius < field.max_x() &&
                          pos.y - radius > field.min_y() && pos.y + radius < field.max_y() &&
                          pos.z - radius > field.min_z() && pos.z + radius < field.max_z();
      if (!inside) continue;
      engine::Vec3 velocity(0.0);
      velocity[axis] = -sign * speed;
      block.durability = 1;
      world.ball.pos = pos;
      world.ball.direction_vector = velocity;
      world.ball.is_moving = true;
      return true;
    }
  }
  return false;
}

void hide_parts(Main& app, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    if (part == "sky") {
      app._blue_sky->stash();
    } else if (part == "field") {
      app._field->stash();
    } else if (part == "blocks") {
      for (const auto& block : app._block_nodes) block->stash();
    } else if (part == "block_shadows") {
      for (const auto& block : app._block_nodes)
        if (block->shadow) block->shadow->stash();
    } else if (part == "items") {
      for (const auto& item : app._item_nodes) {
        item->stash();
        if (item->shadow) item->shadow->stash();
      }
    } else if (part == "ball") {
      app._ball->stash();
      app._ball->shadow.stash();
      app._ball->reach_marker.stash();
    } else if (part == "paddle") {
      app._paddle->stash();
    } else if (part == "panels") {
      app.aspect2d.stash();
      for (const engine::NodePath* anchor :
           {&app.a2dpTopLeft, &app.a2dpTopRight, &app.a2dpBottomLeft, &app.a2dpBottomRight})
        anchor->stash();
    } else {
      std::fprintf(stderr, "unknown part to hide: %s\n", part.c_str());
    }
  }
}

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double median_of(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times one step.
double timed_step(Main& app) {
  const auto start = Clock::now();
  app.step();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

FrameRateOptions parse_frame_rate_options(int argc, char** argv) {
  FrameRateOptions options;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      std::string part;
      while (std::getline(list, part, ',')) {
        if (!part.empty()) options.hide.push_back(part);
      }
    } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
      options.shot = argv[++i];
    } else if (std::atoi(argv[i]) > 0) {
      options.frames = std::atoi(argv[i]);
    }
  }
  return options;
}

int run_frame_rate(const FrameRateOptions& options) {
  ScratchWorkingFolder cwd("orvanel_bench_frame_rate_" + std::to_string(getpid()));
  // A picture to compare builds by must not depend on when it was taken: the pulsing items and
  // the clock read the monotonic clock.
  if (!options.shot.empty()) engine::set_monotonic_time_override(1000.0);
  std::unique_ptr<Main> owner;
  try {
    owner = std::make_unique<Main>(engine::WindowMode::Window);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  Main& app = *owner;
  const double dt = 1.0 / 60.0;
  app.clock.set_fixed_frame_time(dt);
  app.seed_random(5);
  app._current_stage = 20;
  app._stat->is_hard_mode = true;
  app._next_scene = GameScene::STAGE_NUMBER_DISPLAY;
  app.step();
  click(app);
  app.step();
  app.step();
  if (app._current_scene != GameScene::GAME_PLAY) {
    std::fprintf(stderr, "the stage did not start\n");
    return 1;
  }
  app.set_virtual_pointer(engine::Vec2(0.0, 0.0));
  app._launch_ball();

  // The ball among the blocks on its way back, and up to ten items released by their blocks.
  Moment moment;
  moment.ball_pos = engine::Vec3(-4.0, 1.0, 5.0);
  PlayWorld& world = app._world;
  moment.ball_velocity = glm::normalize(engine::Vec3(0.25, -1.0, -0.1)) * world.ball.speed;
  for (size_t i = 0; i < world.items.size() && moment.items.size() < 10; ++i) {
    ItemBody& item = world.items[i];
    item.move_start(item.pos, moment.ball_velocity, world.field.front_face(), world.paddle.pos,
                    world.paddle.half_width());
    app._item_nodes[i]->move_start();
    moment.items.push_back(i);
    moment.item_motion.emplace_back(item.pos, item.direction_vector);
  }
  moment.restore(app);
  app.step();  // the items' shadows are made as they first move
  hide_parts(app, options.hide);

  for (int i = 0; i < 30; ++i) app.step();  // uploads and shader variants out of the way
  if (!options.shot.empty()) {
    moment.restore(app);
    app.step();
    app.step();  // the kept sky is stored by now: the picture is the one of a steady frame
    if (!app.save_screenshot(options.shot)) {
      std::fprintf(stderr, "cannot write %s\n", options.shot.c_str());
      return 1;
    }
    std::printf("wrote %s\n", options.shot.c_str());
    return 0;
  }

  // The play run: the moment put back every 30 frames; a block broken (releasing its item) at
  // four points; the clock label changes by itself every second.
  const int frames = options.frames;
  std::vector<double> times;
  times.reserve(size_t(frames));
  std::vector<double> after_break, after_clock;
  int breaks_missed = 0;
  const double cpu_start = cpu_seconds();
  for (int i = 0; i < frames; ++i) {
    if (i % 30 == 0) moment.restore(app);
    const bool breaking = i % 150 == 115 && aim_at_block(app, dt);
    if (i % 150 == 115 && !breaking) ++breaks_missed;
    const int blocks_before = app._world.blocks_left();
    const double shown_before = app._shown_elapsed_time;
    const double ms = timed_step(app);
    times.push_back(ms);
    if (breaking) {
      if (app._world.blocks_left() < blocks_before)
        after_break.push_back(ms);
      else
        ++breaks_missed;
    }
    if (app._shown_elapsed_time != shown_before) after_clock.push_back(ms);
  }
  const double cpu_per_frame = (cpu_seconds() - cpu_start) * 1000.0 / frames;

  // The camera: turned for 12 frames as by a held arrow key, then left alone, four times.
  std::vector<double> after_stop, settling;
  int frame = frames;
  for (int turn = 0; turn < 4; ++turn) {
    for (int i = 0; i < 20; ++i, ++frame) {
      if (frame % 30 == 0) moment.restore(app);
      if (i < 12) engine::messenger().send(turn % 2 == 0 ? "arrow_left-repeat" : "arrow_right-repeat");
      const double ms = timed_step(app);
      if (i == 12) after_stop.push_back(ms);
      if (i == 13) settling.push_back(ms);
      if (i == 14) settling.back() = std::max(settling.back(), ms);
    }
  }

  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const auto percentile = [&sorted](int p) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * size_t(p) / 100)];
  };
  const double p99 = percentile(99);
  const auto size = app.win()->get_properties().size.value_or(std::make_pair(0, 0));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "%dx%d: %zu items in flight, median frame %.2f ms (%.1f fps), 95th percentile %.2f ms, "
      "99th percentile %.2f ms (spread %.2f), first frame after a camera stop %.2f x median "
      "(the worse of the next two %.2f), after a block break %.2f (%zu breaks), after a clock change %.2f "
      "(%zu changes), CPU %.2f ms per frame, peak resident memory %.1f MiB\n",
      size.first, size.second, moment.items.size(), median, 1000.0 / median, percentile(95), p99,
      p99 / median, median_of(after_stop) / median, median_of(settling) / median,
      median_of(after_break) / median, after_break.size(), median_of(after_clock) / median,
      after_clock.size(), cpu_per_frame, double(usage.ru_maxrss) / 1024.0);
  if (breaks_missed > 0) std::fprintf(stderr, "%d aimed blocks were not broken\n", breaks_missed);
  return 0;
}

}  // namespace bench
