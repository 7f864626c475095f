// Cost of the engine's own set-up: an application base without a window, as every logic test
// and the automatic player make one.
#include <benchmark/benchmark.h>

#include "engine/app_base.h"

static void BM_AppBaseConstructNone(benchmark::State& state) {
  for (auto _ : state) {
    engine::AppBase app(engine::WindowMode::NONE);
    benchmark::DoNotOptimize(app.render.node());
  }
}
BENCHMARK(BM_AppBaseConstructNone);

static void BM_AppBaseStepVirtual(benchmark::State& state) {
  engine::AppBase app(engine::WindowMode::VIRTUAL);
  app.clock.set_fixed_frame_time(1.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(app.step());
}
BENCHMARK(BM_AppBaseStepVirtual);
