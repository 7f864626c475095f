#!/usr/bin/env bash
# Frame rate of stage 20 in hard mode (ball and ten items in flight, shadows, reach marker,
# panels, sky) in a full-screen window under a private Xvfb, at 1920x1080 and at 1280x720.
# Each run draws 600 frames; prints every run and, per size, the median over the runs.
# Usage: bench/frame_rate.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
RUNS=${2:-5}
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
trap 'stop_xvfb' EXIT
for size in 1920x1080 1280x720; do
  start_xvfb "$size"
  FPS=()
  for run in $(seq "$RUNS"); do
    line=$("$BUILD/orvanel_bench" --frame-rate 600)
    echo "run $run: $line"
    FPS+=("$(sed -n 's/.*(\([0-9.]*\) fps).*/\1/p' <<<"$line")")
  done
  stop_xvfb
  median=$(printf '%s\n' "${FPS[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "median at $size: $median frames per second over $RUNS runs"
done
