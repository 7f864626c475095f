// The benchmark program. Besides the Google Benchmark runs it carries the window demo and the
// first-frame timing, which need a display (see bench/first_frame.sh and tests/e2e/), and writes
// the replays of bench/replay_memory.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "frame_rate.h"
#include "window_demo.h"

namespace bench {
int write_replay(double mebibytes, const char* path, bool lying_count);
}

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
  if (argc >= 4 && std::strcmp(argv[1], "--write-replay") == 0) {
    return bench::write_replay(std::atof(argv[2]), argv[3],
                               argc >= 5 && std::strcmp(argv[4], "--lying-count") == 0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
