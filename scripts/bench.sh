#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark (bench/README.md says what each
# measures and holds the latest figures). BENCH_RUNS sets the repetitions (default 5).
# BENCH_WHOLE_GAME=1 also plays a whole hard-mode game in a 1280x720 window for its peak memory
# (over an hour).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${BENCH_RUNS:-5}
bash "$root/scripts/install_deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
source "$root/scripts/lib/jobs.sh"
cmake --build "$root/build" -j "${ORVANEL_JOBS:-$(default_jobs)}"
echo "load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== CPU benchmarks (thread CPU time where marked manual_time)"
"$root/build/orvanel_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
echo "== start to first frame"
bash "$root/bench/first_frame.sh" "$root/build" "$(( runs > 7 ? runs : 7 ))"
echo "== frame rate"
bash "$root/bench/frame_rate.sh" "$root/build" "$runs"
if [ "${BENCH_WHOLE_GAME:-0}" = 1 ]; then
  echo "== peak memory over a whole hard-mode game, 1280x720 window"
  (
    . "$root/scripts/lib/xvfb.sh"
    trap 'stop_xvfb' EXIT
    start_xvfb 1280x720
    ORVANEL_AUTOPLAY_WINDOW=1 ORVANEL_AUTOPLAY_SEEDS=1 ORVANEL_AUTOPLAY_MODES=hard \
      "$root/build/orvanel_tests" --gtest_also_run_disabled_tests --gtest_filter='*WholeGames*' | grep -i 'peak' || true
  )
else
  echo "== peak memory over a whole game: not run (BENCH_WHOLE_GAME=1 runs it, over an hour)"
fi
echo "== memory of a replay checked, by its size"
bash "$root/bench/replay_memory.sh" "$root/build" "$runs"
echo "== asset tool"
bash "$root/bench/asset_tool.sh" "$root/build" "${ASSET_RUNS:-1}"
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
