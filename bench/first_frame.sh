#!/usr/bin/env bash
# Time from starting a process to its first presented frame, under its own Xvfb at 1280x720.
#  1. the engine's demo scene: the child reports the moment its first frame is presented;
#  2. the game: from its start until the screen first shows a picture (polled with screenshots,
#     so only good to a tenth of a second or so).
# Prints each run and the medians. Usage: bench/first_frame.sh BUILD_DIR [RUNS]
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
RUNS=${2:-7}
CONVERT=/usr/bin/convert  # the first convert on PATH is not ImageMagick's
DISP=""
for n in $(seq 191 289); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISP=$n; break; fi
done
[ -n "$DISP" ] || { echo "no free display number"; exit 1; }
Xvfb ":$DISP" -screen 0 1280x720x24 -nolisten tcp -br >/dev/null 2>&1 &
XVFB_PID=$!
GAME_PID=""
trap '[ -n "$GAME_PID" ] && kill $GAME_PID 2>/dev/null; kill $XVFB_PID 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY=":$DISP" SDL_AUDIODRIVER=dummy
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

echo "engine demo scene:"
"$BUILD/orvanel_bench" --first-frame "$RUNS" || exit 1

[ -x "$BUILD/orvanel" ] || exit 0
echo "game (start to first picture on screen):"
TIMES=()
WORK=$(mktemp -d)
for run in $(seq "$RUNS"); do
  xdotool search --name '^Orvanel$' >/dev/null 2>&1 && sleep 0.5
  T0=$(date +%s.%N)
  (cd "$WORK" && exec "$BUILD/orvanel") >/dev/null 2>&1 &
  GAME_PID=$!
  T1=""
  for _ in $(seq 600); do
    SPREAD=$(xwd -root -silent | "$CONVERT" xwd:- -format '%[fx:standard_deviation]' info: 2>/dev/null)
    if awk -v s="${SPREAD:-0}" 'BEGIN { exit !(s > 0.01) }'; then T1=$(date +%s.%N); break; fi
  done
  kill "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
  [ -n "$T1" ] || { echo "run $run: no picture"; exit 1; }
  MS=$(awk -v a="$T0" -v b="$T1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
  echo "run $run: $MS ms"
  TIMES+=("$MS")
done
rm -rf "$WORK"
MEDIAN=$(printf '%s\n' "${TIMES[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "median game start to first picture: $MEDIAN ms over $RUNS runs"
