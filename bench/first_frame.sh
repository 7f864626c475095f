#!/usr/bin/env bash
# Time from starting a process to its first presented frame, under a private Xvfb at 1280x720:
# the engine's demo scene, then the game's title screen. Each program reports the moment its
# first frame was presented (REPORT_FIRST_FRAME=1); the parent times from its spawn.
# Prints each run and the medians. Usage: bench/first_frame.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
RUNS=${2:-7}
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
WORK=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$WORK"' EXIT
start_xvfb 1280x720

echo "engine demo scene:"
"$BUILD/orvanel_bench" --first-frame "$RUNS"
echo "game title screen:"
# From an empty working folder, as a first start would be (no saves to read).
(cd "$WORK" && "$BUILD/orvanel_bench" --first-frame "$RUNS" "$BUILD/orvanel")
