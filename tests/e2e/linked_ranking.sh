#!/usr/bin/env bash
# A player switched the ranking off with ranking.json as a link to a FIFO. The real game under
# Xvfb continues a saved game, leaves its stage with space, is ranked and takes a name: the write
# of ranking.json is refused, the FIFO stays a FIFO behind the same link, the ranking screen says
# the ranking could not be saved (one orange line above its caption), and no save file changes or
# appears beside them (no copy, no temporary file).
# Usage: linked_ranking.sh BUILD_DIR   (screenshots left in BUILD_DIR/linked_ranking/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
OUT="$BUILD/linked_ranking"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-linked-XXXXXX)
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

# Pixels of the notice's orange (1.0, 0.4, 0.0) in a band of rows of a screenshot.
orange_pixels() {  # name y h
  "$CONVERT" "$OUT/$1.png" -crop "1280x$3+0+$2" +repage -depth 8 txt:- |
    awk -F'[(,):]' 'NR > 1 && $4 > 200 && $5 > 60 && $5 < 170 && $6 < 80 { n++ } END { print n + 0 }'
}
# The save files and whatever bears their names (a copy, a temporary file), with kind, link target
# and contents. Other files (the replay of the stage, a lock) are the game's own business.
folder_state() {
  find "$WORK" -mindepth 1 -maxdepth 1 \( -name 'status.json*' -o -name 'ranking*' \) -printf '%P %y %l\n' | sort
  for f in "$WORK"/status.json* "$WORK"/ranking*; do [ -f "$f" ] && [ ! -L "$f" ] && md5sum "$f"; done
}

cd "$WORK"
echo '[{"is_new_game": false, "last_cleared_stage": 5, "total_clear_time": 300.0, "last_cleared_datetime": 1000.0}]' \
  >status.json
mkfifo ranking-off
ln -s ranking-off ranking.json
before=$(folder_state)

"$BIN" >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
wait_for_blue 01_title 570 425 140 30 || fail "the title never appeared"
is_blue 01_title 570 497 140 30 || fail "continue is not enabled with a save in status.json"
click 640 511          # continue
shot 02_saves
click 640 144 1 1.5    # the save
click 640 300 1 1.2    # leave the stage number screen: stage 6, ball held
shot 03_stage
xdotool key space; sleep 1.5
shot 04_name_input
xdotool type --delay 50 "e2e"; sleep 0.3
xdotool key Return; sleep 1.5
shot 05_ranking

notice=$(orange_pixels 05_ranking 25 40)
[ "$notice" -gt 200 ] || fail "the ranking screen does not say the ranking was not saved ($notice orange pixels; see $OUT/05_ranking.png)"
[ -p ranking-off ] || fail "the FIFO ranking-off was replaced"
[ "$(readlink ranking.json)" = ranking-off ] || fail "ranking.json is no longer the link to the FIFO"
after=$(folder_state)
[ "$before" = "$after" ] || fail "the folder changed:
$(diff <(echo "$before") <(echo "$after"))"

xdotool key Escape
wait_for_exit "$APP_PID" 5 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "linked_ranking: the FIFO stayed, the ranking screen said so ($notice orange pixels), nothing else changed"
