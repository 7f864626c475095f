#!/usr/bin/env bash
# The real window under Xvfb: the game opens a full-screen window titled "Orvanel" at the
# display's size, keeps drawing frames, ends at once on Escape with status 0, and without a
# display says in one line that it cannot open a window and fails.
# Usage: smoke_window.sh BUILD_DIR   (leaves smoke_window.png in BUILD_DIR to look at)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
[ -x "$BIN" ] || { echo "no game binary in $BUILD"; exit 1; }
CONVERT=/usr/bin/convert  # the first convert on PATH is not ImageMagick's

fail() { echo "FAIL: $*"; exit 1; }

. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
}
trap cleanup EXIT
start_xvfb 1280x720 || fail "Xvfb did not start"

cd "$BUILD"
"$BIN" >"$BUILD/smoke_window.log" 2>&1 &
APP_PID=$!

# The window appears (the game loads its data first: allow time on a busy machine).
WID=""
for _ in $(seq 600); do
  WID=$(xdotool search --name '^Orvanel$' 2>/dev/null | head -n1)
  [ -n "$WID" ] && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early: $(cat "$BUILD/smoke_window.log")"
  sleep 0.1
done
[ -n "$WID" ] || fail "no window titled Orvanel"
GEOM=$(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
[ "$GEOM" = "1280x720" ] || fail "window is $GEOM, not 1280x720"

# Something is drawn once the program has loaded its data: the screen stops being one flat colour.
flat_screen() {
  xwd -root -silent | "$CONVERT" xwd:- "$BUILD/smoke_window.png" || return 0
  local spread
  spread=$("$CONVERT" "$BUILD/smoke_window.png" -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s <= 0.01) }'
}
for _ in $(seq 120); do
  flat_screen || break
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended early: $(cat "$BUILD/smoke_window.log")"
  sleep 0.5
done
flat_screen && fail "nothing drawn: the screen is one flat colour"

# Frames keep being drawn: the frame loop goes on using processor time.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
T0=$(cpu_ticks)
sleep 1
T1=$(cpu_ticks)
[ "$T1" -gt "$T0" ] || fail "no frames drawn in a second (cpu ticks $T0 -> $T1)"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended by itself"

# Escape ends the program at once, with status 0.
xdotool windowfocus "$WID" 2>/dev/null
KEY_AT=$(date +%s%N)
xdotool key Escape
for _ in $(seq 20); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.05
done
ENDED_MS=$((($(date +%s%N) - KEY_AT) / 1000000))
kill -0 "$APP_PID" 2>/dev/null && fail "still running a second after Escape (log: $(cat "$BUILD/smoke_window.log"))"
wait "$APP_PID"
STATUS=$?
APP_PID=""
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"

# Without a display: one line saying so, and a failure status.
OUT=$(env -u DISPLAY "$BIN" 2>&1)
STATUS=$?
[ "$STATUS" -ne 0 ] || fail "exit status 0 without a display"
LINES=$(printf '%s\n' "$OUT" | grep -c .)
[ "$LINES" -eq 1 ] || fail "expected one line without a display, got: $OUT"
printf '%s\n' "$OUT" | grep -q "cannot open a window" || fail "unexpected message: $OUT"

echo "ok: window $GEOM, frames drawn, Escape ends it (within $ENDED_MS ms), no display: $OUT"
