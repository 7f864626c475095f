// Stage set-up and one step of the play loop on the busiest stage.
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>
#include <vector>

#include "alloc_counter.h"
#include "ball.h"
#include "bench_support.h"
#include "block.h"
#include "effect_item.h"
#include "engine/tasks.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "screens/status_panel.h"
#include "status.h"

namespace {

// The machine is shared: the step is timed by this thread's CPU clock, not the wall clock, so
// other work on the machine does not count.
double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void clear_stage(Main& app) {
  for (auto& block : app._blocks) block->remove_node();
  for (auto& item : app._effect_items) item->remove_node();
  app._blocks.clear();
  app._effect_items.clear();
}

void BM_ConfigureGameStage20Hard(benchmark::State& state) {
  bench::ScratchWorkingFolder cwd("orvanel_bench_play");
  Main app(engine::WindowMode::None);
  app.seed_random(1);
  app._current_stage = 20;
  app._stat->is_hard_mode = true;
  for (auto _ : state) {
    app._configure_game();
    state.PauseTiming();
    clear_stage(app);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConfigureGameStage20Hard)->Unit(benchmark::kMillisecond);

// Stage 20 with the ball in flight among the blocks and six items falling. Each iteration
// restores that moment (untimed) and times one step, so the step always does the same work.
void BM_ManageGameFlowStep(benchmark::State& state) {
  bench::ScratchWorkingFolder cwd("orvanel_bench_play");
  Main app(engine::WindowMode::None);
  app.seed_random(2);
  app._current_stage = 20;
  app._stat->is_hard_mode = false;
  app._configure_game();
  app._current_scene = app._next_scene = GameScene::GAME_PLAY;
  app.clock.set_fixed_frame_time(1.0 / 60.0);
  app.clock.tick();
  app._launch_ball();

  // Release the first six items as their blocks would.
  const std::pair<engine::Vec3, engine::Vec3> face{
      engine::Vec3(app._field->min_x(), app._field->min_y(), app._field->min_z()),
      engine::Vec3(app._field->max_x(), app._field->min_y(), app._field->max_z())};
  std::vector<std::shared_ptr<EffectItem>> falling;
  for (auto& item : app._effect_items) {
    if (falling.size() == 6) break;
    item->move_start(item->get_pos(), engine::Vec3(0.0, -30.0, 0.0), face, app._paddle->get_pos(), 4.0);
    falling.push_back(item);
  }
  struct Saved {
    engine::Vec3 pos, velocity;
  };
  std::vector<Saved> items;
  for (auto& item : falling) items.push_back({item->get_pos(), item->direction_vector});
  const auto blocks = app._blocks;
  std::vector<int> durability;
  for (auto& b : blocks) durability.push_back(b->durability);

  // Between the first layer and the paddle, flying in among the blocks.
  const engine::Vec3 ball_pos(1.0, 0.5, 2.0);
  const engine::Vec3 ball_velocity = app._ball->direction_vector;

  // The play clock's label is laid out once a second of real time; lay it out once beforehand, as
  // a running stage has, so its buffers have their size when the timing starts.
  app._status_panel->set_elapsed_time(1.0);

  uint64_t allocations = 0;
  for (auto _ : state) {
    app._ball->set_pos(ball_pos);
    app._ball->direction_vector = ball_velocity;
    app._ball->is_moving = true;
    app._balls_left = 2;
    app._effect_items = falling;
    for (size_t i = 0; i < falling.size(); ++i) {
      falling[i]->set_pos(items[i].pos);
      falling[i]->direction_vector = items[i].velocity;
    }
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i]->durability = durability[i];
    const uint64_t before = heap_allocations();
    const double start = thread_seconds();
    app._manage_game_flow();
    const double end = thread_seconds();
    allocations += heap_allocations() - before;
    state.SetIterationTime(end - start);
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ManageGameFlowStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
