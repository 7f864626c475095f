// Stage set-up and one step of play on the busiest stage, on the play world; and the game's whole
// frame of play (the world's step, then the pictures and sounds it calls for), over a recorded
// stage played back without a window.
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "alloc_counter.h"
#include "app/main.h"
#include "bench_support.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "play/play_session.h"
#include "play/play_world.h"
#include "play/replay.h"
#include "scene/body_models.h"

namespace {

// The machine is shared: the step is timed by this thread's CPU clock, not the wall clock, so
// other work on the machine does not count.
double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The bodies' boxes as the game loads them from its models.
const BodyModels& game_models() {
  static const BodyModels models = [] {
    const auto context = engine::EngineContext::create();
    engine::Loader loader(*context);
    return load_body_models(loader);
  }();
  return models;
}

void BM_ConfigureGameStage20Hard(benchmark::State& state) {
  PlayWorld world(game_models());
  uint64_t seed = 1;
  for (auto _ : state) {
    world.set_up_stage({.stage = 20, .is_hard_mode = true, .seed = seed++});
    benchmark::DoNotOptimize(world.items().data());
  }
}
BENCHMARK(BM_ConfigureGameStage20Hard)->Unit(benchmark::kMillisecond);

// Stage 20 with the ball in flight among the blocks and six items falling. Each iteration
// restores that moment (untimed) and times one step, so the step always does the same work.
void BM_ManageGameFlowStep(benchmark::State& state) {
  PlayWorld world(game_models());
  world.set_up_stage({.stage = 20, .seed = 2});
  world.step({.commands = {PlayCommand::LAUNCH}});

  // Release the first six items as their blocks would, under a ball going straight down.
  for (size_t i = 0; i < world.items().size() && i < 6; ++i) {
    world.release_item(i, world.items()[i].pos, engine::Vec3(0.0, -30.0, 0.0));
  }
  // Between the first layer and the paddle, flying in among the blocks.
  world.place_ball(engine::Vec3(1.0, 0.5, 2.0), world.ball().direction_vector);
  world.set_balls_left(2);
  const PlayWorld moment = world;
  const PlayInput input{.dt = 1.0 / 60.0, .has_pointer = true, .pointer = engine::Vec2(0.01, -0.01)};

  uint64_t allocations = 0;
  for (auto _ : state) {
    world = moment;  // the same sizes: the lists keep their storage
    const uint64_t before = heap_allocations();
    const double start = thread_seconds();
    benchmark::DoNotOptimize(world.step(input).size());
    const double end = thread_seconds();
    allocations += heap_allocations() - before;
    state.SetIterationTime(end - start);
  }
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ManageGameFlowStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The game's frame of play, as `Main::step` runs it, over a recorded stage (hard mode, stage 3:
// items caught and missed, balls lost) played back without a window. The stage is set up
// untimed, ten times; the time per frame is the figure.
void BM_MainFramePlayedBack(benchmark::State& state) {
  std::ifstream in(std::string(ORVANEL_BENCH_REPLAYS) + "/hard_stage3_lost.rpl", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string version = recorded_game_version(bytes.str());
  bench::ScratchWorkingFolder cwd("orvanel_bench_play_back");
  double seconds = 0.0, frames = 0.0;
  for (auto _ : state) {
    MainOptions options;
    options.play_back = open_replay_bytes(bytes.str(), version);
    options.replays = ReplayKeeping::NONE;
    Main app(engine::WindowMode::NONE, {}, std::move(options));
    const double start = thread_seconds();
    while (!app.has_played_back()) {
      app.step();
      frames += 1.0;
    }
    const double time = thread_seconds() - start;
    seconds += time;
    state.SetIterationTime(time);
  }
  state.counters["ns_per_frame"] = frames > 0.0 ? seconds * 1e9 / frames : 0.0;
}
BENCHMARK(BM_MainFramePlayedBack)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The same recorded stage played back in a play session alone, as `--replay FILE --check` plays
// it: the rules and the replay reader, no game around them.
void BM_SessionPlayedBack(benchmark::State& state) {
  std::ifstream in(std::string(ORVANEL_BENCH_REPLAYS) + "/hard_stage3_lost.rpl", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string version = recorded_game_version(bytes.str());
  double seconds = 0.0, frames = 0.0;
  for (auto _ : state) {
    ReplayReader reader = open_replay_bytes(bytes.str(), version);
    PlaySession session(game_models());
    const double start = thread_seconds();
    play_back(session, reader, [&] { frames += 1.0; });
    const double time = thread_seconds() - start;
    seconds += time;
    state.SetIterationTime(time);
  }
  state.counters["ns_per_frame"] = frames > 0.0 ? seconds * 1e9 / frames : 0.0;
}
BENCHMARK(BM_SessionPlayedBack)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
