// The benchmark program. Besides the Google Benchmark runs it carries the window demo and the
// first-frame timing, which need a display (see bench/first_frame.sh and tests/e2e/).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "frame_rate.h"
#include "window_demo.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--demo") == 0) return demo::run_window_demo(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "--first-frame-child") == 0) return demo::first_frame_child();
  if (argc >= 2 && std::strcmp(argv[1], "--first-frame") == 0) {
    const int runs = argc >= 3 ? std::atoi(argv[2]) : 7;
    return demo::measure_first_frame(argv[0], runs > 0 ? runs : 7, argc >= 4 ? argv[3] : nullptr);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--frame-rate") == 0) {
    return bench::run_frame_rate(bench::parse_frame_rate_options(argc, argv));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
