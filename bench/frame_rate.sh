#!/usr/bin/env bash
# Frame rate of stage 20 in hard mode (a recorded game played back: blocks breaking, items
# falling, shadows, reach marker, panels, sky) in a full-screen window under a private Xvfb, at
# 1920x1080 and at 1280x720. Each run records the stage without a window, plays back a lead-in of
# about five seconds, then times 600 frames, in which blocks break as the recording has them and
# the clock label changes every second, then turns the camera and stops it four times. Prints every run and, per
# size, the medians over the runs of: frames per second, the spread (99th percentile / median
# frame time), the first frame after a camera stop, after a block break and after a clock change
# (each as a ratio to the median frame), CPU time per frame and peak resident memory.
# Usage: bench/frame_rate.sh BUILD_DIR [RUNS] [extra --frame-rate options, e.g. --hide sky]
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
RUNS=${2:-5}
shift $(( $# >= 2 ? 2 : $# ))
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
trap 'stop_xvfb' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }'; }
# The number that follows a phrase of the run's line, from every run.
figure() { sed -n "s/.*$1 \\([0-9.]*\\).*/\\1/p" <<<"$2" | median; }

for size in 1920x1080 1280x720; do
  start_xvfb "$size"
  LINES=""
  for run in $(seq "$RUNS"); do
    line=$("$BUILD/orvanel_bench" --frame-rate 600 "$@")
    echo "run $run (load $(cut -d' ' -f1 /proc/loadavg)): $line"
    LINES+="$line"$'\n'
  done
  stop_xvfb
  fps=$(sed -n 's/.*(\([0-9.]*\) fps).*/\1/p' <<<"$LINES" | median)
  echo "median at $size over $RUNS runs: $fps frames per second;" \
    "spread $(figure '(spread' "$LINES");" \
    "first frame after a camera stop $(figure 'after a camera stop' "$LINES") x median" \
    "(the worse of the next two $(figure 'the next two' "$LINES")), after a block break" \
    "$(figure 'after a block break' "$LINES"), after a clock change $(figure 'after a clock change' "$LINES");" \
    "CPU $(figure 'CPU' "$LINES") ms per frame; peak resident memory $(figure 'peak resident memory' "$LINES") MiB" \
    "(load $(cut -d' ' -f1-3 /proc/loadavg))"
done
