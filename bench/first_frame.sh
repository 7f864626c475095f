#!/usr/bin/env bash
# Time from starting a process to its first presented frame, under its own Xvfb at 1280x720:
# prints each run and the median. Usage: bench/first_frame.sh BUILD_DIR [RUNS]
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
RUNS=${2:-7}
DISP=""
for n in $(seq 191 289); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISP=$n; break; fi
done
[ -n "$DISP" ] || { echo "no free display number"; exit 1; }
Xvfb ":$DISP" -screen 0 1280x720x24 -nolisten tcp -br >/dev/null 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY=":$DISP" SDL_AUDIODRIVER=dummy
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
"$BUILD/orvanel_bench" --first-frame "$RUNS"
