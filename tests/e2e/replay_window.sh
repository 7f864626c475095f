#!/usr/bin/env bash
# A stage played in the real game under Xvfb is kept as a replay and plays back the same:
# new game, normal mode, stage 1, the paddle moved and the ball launched, a few seconds of play,
# pause, screenshot, space back to the title, Escape. replays/ then holds one file;
# `--replay FILE --check` plays it without a window and reports how it ended (exit 0), and
# `--replay FILE` plays it in the window to the same last picture: the scene is compared pixel for
# pixel, the whole screen nearly so. Damaged, cut, foreign and missing files give one line naming
# the file and exit status 1.
# Usage: replay_window.sh BUILD_DIR   (screenshots left in BUILD_DIR/replay_window/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
OUT="$BUILD/replay_window"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-replay-XXXXXX)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../scripts/lib/xvfb.sh"
. "$HERE/lib/game_screen.sh"
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 1280x720 || fail "no display"

cd "$WORK"
"$BIN" >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
wait_for_blue 01_title 570 425 140 30 || fail "the title never appeared"
click 640 439          # new game
click 640 238 1 1.5    # normal mode
click 640 300 1 1.2    # leave the stage number screen
xdotool mousemove 600 380; sleep 0.3
xdotool mousemove 560 400; sleep 0.3
click 560 400 1 0.3    # launch
for x in 540 520 560 620 680 700 660 600 560 600; do
  xdotool mousemove "$x" 380; sleep 0.25
done
click 600 380 3 1.5    # pause
shot 02_played
xdotool key space; sleep 1.5
xdotool key Escape
wait_for_exit "$APP_PID" 5 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

mapfile -t files < <(find "$WORK/replays" -name 'replay-*.orvrep' 2>/dev/null)
[ "${#files[@]}" -eq 1 ] || fail "replays/ holds ${#files[@]} replays after one stage, not 1"
REPLAY=${files[0]}
echo "recorded $(basename "$REPLAY"): $(stat -c %s "$REPLAY") bytes"

check=$("$BIN" --replay "$REPLAY" --check 2>"$OUT/check.err"); status=$?
[ "$status" -eq 0 ] || fail "--check exited with $status: $(cat "$OUT/check.err")"
echo "check: $check"
case "$check" in *"stage 1 (normal)"*"left before the end"*) ;; *) fail "--check printed: $check" ;; esac

"$BIN" --replay "$REPLAY" >"$OUT/play_back.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/play_back.log"
for _ in $(seq 600); do
  grep -q "played back to its end" "$OUT/play_back.log" && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the playback ended early: $(cat "$OUT/play_back.log")"
  sleep 0.1
done
grep -q "played back to its end" "$OUT/play_back.log" || fail "the playback did not reach its end in 60 s"
sleep 1
shot 03_played_back
# The box, the ball, the paddle and the blocks: every pixel as it was.
scene=$($CONVERT "$OUT/02_played.png" "$OUT/03_played_back.png" -crop 700x420+290+150 +repage \
  -compose difference -composite -format '%[fx:int(maxima*255)]' info: 2>/dev/null | head -n1)
[ "${scene:-1}" -eq 0 ] || fail "the scene differs from the one played (largest difference $scene of 255)"
# The whole screen nearly so: the panels' letters come from a glyph atlas laid out in the order
# texts were first drawn (the title and menus came first in the game played, not in the playback),
# so the edges of letters can be sampled a little differently; the texts themselves are the same.
differing=$(compare -metric AE "$OUT/02_played.png" "$OUT/03_played_back.png" null: 2>&1 | cut -d' ' -f1)
[ "$(awk -v d="$differing" 'BEGIN { print (d < 1280 * 720 * 0.025) }')" = 1 ] ||
  fail "$differing pixels of the screen differ from the picture taken when it was played"
echo "played back: scene identical, $differing pixels of the whole screen differ"
xdotool key Escape
wait_for_exit "$APP_PID" 5 || fail "Escape did not end the playback"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the playback ended with status $status"

# Files that are not replays this game can play: one line, naming the file, exit status 1.
head -c 40 "$REPLAY" >"$WORK/cut.orvrep"
cp "$REPLAY" "$WORK/damaged.orvrep"
printf '\x55' | dd of="$WORK/damaged.orvrep" bs=1 seek=60 conv=notrunc status=none
echo '[{"is_new_game": false}]' >"$WORK/status.orvrep"
for bad in cut.orvrep damaged.orvrep status.orvrep missing.orvrep; do
  "$BIN" --replay "$WORK/$bad" --check >"$OUT/bad.out" 2>"$OUT/bad.err"; status=$?
  [ "$status" -eq 1 ] || fail "$bad: exit status $status, not 1"
  [ "$(wc -l <"$OUT/bad.err")" -eq 1 ] || fail "$bad: not one line: $(cat "$OUT/bad.err")"
  grep -q "$bad" "$OUT/bad.err" || fail "$bad: the message does not name the file: $(cat "$OUT/bad.err")"
  echo "$bad: $(cat "$OUT/bad.err")"
done
"$BIN" --replay "$WORK/cut.orvrep" >"$OUT/bad.out" 2>"$OUT/bad.err"; status=$?
[ "$status" -eq 1 ] || fail "a cut replay in the window: exit status $status, not 1"
echo "replay window: recorded, checked, played back to the same picture; bad files refused"
