#include "frame_rate.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "ball.h"
#include "bench_support.h"
#include "effect_item.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "status.h"

namespace bench {

namespace {

// The moment the frames are drawn from, put back every so often so the ball never leaves and
// the items never land.
struct Moment {
  engine::Vec3 ball_pos, ball_velocity;
  std::vector<std::shared_ptr<EffectItem>> items;
  std::vector<std::pair<engine::Vec3, engine::Vec3>> item_motion;

  void restore(Main& app) const {
    app._ball->set_pos(ball_pos);
    app._ball->direction_vector = ball_velocity;
    app._ball->is_moving = true;
    app._balls_left = 2;
    app._effect_items = items;
    for (size_t i = 0; i < items.size(); ++i) {
      items[i]->set_pos(item_motion[i].first);
      items[i]->direction_vector = item_motion[i].second;
    }
  }
};

}  // namespace

int run_frame_rate(int frames) {
  ScratchWorkingFolder cwd("orvanel_bench_frame_rate");
  std::unique_ptr<Main> owner;
  try {
    owner = std::make_unique<Main>(engine::WindowMode::Window);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  Main& app = *owner;
  app.clock.set_fixed_frame_time(1.0 / 60.0);
  app._random.seed(5);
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
  moment.ball_velocity = glm::normalize(engine::Vec3(0.25, -1.0, -0.1)) * app._ball->speed;
  const std::pair<engine::Vec3, engine::Vec3> face{
      engine::Vec3(app._field->min_x(), app._field->min_y(), app._field->min_z()),
      engine::Vec3(app._field->max_x(), app._field->min_y(), app._field->max_z())};
  for (auto& item : app._effect_items) {
    if (moment.items.size() == 10) break;
    item->move_start(item->get_pos(), moment.ball_velocity, face, app._paddle->get_pos(),
                     app._paddle->half_width());
    moment.items.push_back(item);
    moment.item_motion.emplace_back(item->get_pos(), item->direction_vector);
  }
  moment.restore(app);

  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 30; ++i) app.step();  // uploads and shader variants out of the way
  std::vector<double> times;
  times.reserve(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    if (i % 30 == 0) moment.restore(app);
    const auto start = Clock::now();
    app.step();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  const auto size = app.win()->get_properties().size.value_or(std::make_pair(0, 0));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%dx%d: %zu items in flight, median frame %.2f ms (%.1f fps), 95th percentile %.2f ms, "
              "peak resident memory %.0f MB\n",
              size.first, size.second, moment.items.size(), median, 1000.0 / median, p95,
              double(usage.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace bench
