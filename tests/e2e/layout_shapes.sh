#!/usr/bin/env bash
# The ranking and the pause in the real game, full screen on displays of five shapes (1280x720,
# 1920x1080, 1024x768, 2560x1080 and 1000x1000). The ranking holds the longest rows it can show
# (names of 14 and 15 wide characters, the longest time): no row's white text reaches the right
# edge of the screen, as one did at 1024x768. A stage paused before the launch shows the pause
# caption with the hint and status panels: none of the caption's orange lies on either panel, as
# it did at 1000x1000.
# Usage: layout_shapes.sh BUILD_DIR   (screenshots left in BUILD_DIR/layout_shapes/ to look at;
# LAYOUT_SIZES="1000x1000 ..." checks only those displays)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
OUT="$BUILD/layout_shapes"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-layout-XXXXXX)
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
[ -x "$BIN" ] || fail "no game binary in $BUILD"

# Pixels of a region of a screenshot that pass a test on r, g and b (0..255), counted. The
# region's raw bytes are counted in Python: ImageMagick's own per-pixel output takes a minute for
# a wide screen.
count_pixels() {  # name x y w h condition
  "$CONVERT" "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
r, g, b = data[0::3], data[1::3], data[2::3]
if sys.argv[1] == "white":
    test = lambda i: r[i] > 200 and g[i] > 200 and b[i] > 200
else:  # the pause caption: orange red (255, 76, 0)
    test = lambda i: r[i] > 220 and 50 < g[i] < 105 and b[i] < 50
print(sum(1 for i in range(len(r)) if test(i)))' "$6"
}

# A point of aspect2d (x from -r to r, z from -1 to 1) in pixels.
px() { awk -v x="$1" -v w="$W" -v h="$H" 'BEGIN { r = w / h; printf "%d", (x / r + 1) / 2 * w }'; }
py() { awk -v z="$1" -v h="$H" 'BEGIN { printf "%d", (1 - z) / 2 * h }'; }
# The same for a length in x measured from the left (-r) or the right (+r) edge.
from_left() { awk -v d="$1" -v h="$H" 'BEGIN { printf "%d", d / 2 * h }'; }
from_right() { awk -v d="$1" -v w="$W" -v h="$H" 'BEGIN { printf "%d", w - d / 2 * h }'; }

for size in ${LAYOUT_SIZES:-1280x720 1920x1080 1024x768 2560x1080 1000x1000}; do
  W=${size%x*}
  H=${size#*x}
  echo "== $size"
  start_xvfb "$size" || fail "no display of $size"
  mkdir -p "$WORK/$size"
  cd "$WORK/$size"
  cat >ranking.json <<'EOF'
[
  {"last_cleared_datetime": 1700000000.0, "last_cleared_stage": 20, "total_clear_time": 35999999.0,
   "is_hard_mode": false, "name": "ＷＷＷＷＷＷＷＷＷＷＷＷＷＷ", "rank": 1},
  {"last_cleared_datetime": 1700000001.0, "last_cleared_stage": 20, "total_clear_time": 35999999.0,
   "is_hard_mode": false, "name": "WWWWWWWWWWWWWWW", "rank": 2},
  {"last_cleared_datetime": 1700000002.0, "last_cleared_stage": 20, "total_clear_time": 35999999.0,
   "is_hard_mode": true, "name": "一二三四五六七八九十壱弐参四五", "rank": 1}
]
EOF
  "$BIN" >"$OUT/$size.log" 2>&1 &
  APP_PID=$!
  wait_for_window "$APP_PID" "$OUT/$size.log"
  # The title's ranking button, then the ranking.
  wait_for_blue "${size}_title" $(($(px 0) - 60)) $(($(py -0.62) - 10)) 120 20 ||
    fail "$size: the title never appeared"
  click "$(px 0)" "$(py -0.62)" 1 1.5
  shot "${size}_ranking"
  # The rows' band (from the first normal row's top to below the last hard row), its last 0.01
  # units before the right edge (3 to 5 pixels): no row's text may reach there. At 16:9 the
  # longest row ends 0.018 units before the edge.
  edge=$(from_right 0.01)
  top=$(py 0.45)
  bottom=$(py -0.72)
  n=$(count_pixels "${size}_ranking" "$edge" "$top" $((W - edge)) $((bottom - top)) white)
  [ "$n" -eq 0 ] || fail "$size: a ranking row reaches the right edge ($n white pixels there)"
  # The rows are there at all: white text in the band.
  n=$(count_pixels "${size}_ranking" 0 "$top" "$W" $((bottom - top)) white)
  [ "$n" -gt 500 ] || fail "$size: no ranking rows on the screen ($n white pixels)"

  # Back to the title, a new game in normal mode, the stage shown, then a pause.
  click "$(px 0)" "$(py -0.85)" 1 1.5
  click "$(px 0)" "$(py -0.22)" 1 1.5
  click "$(px 0)" "$(py 0.38)" 1 1.5
  click "$(px 0)" "$(py -0.5)" 1 1.5
  click "$(px 0)" "$(py -0.5)" 3 1.5
  shot "${size}_paused"
  all=$(count_pixels "${size}_paused" 0 0 "$W" "$H" caption)
  [ "$all" -gt 200 ] || fail "$size: no pause caption on the screen ($all pixels of its colour)"
  hint=$(count_pixels "${size}_paused" "$(from_left 0.02)" "$(py 0.98)" \
    $(($(from_left 0.74) - $(from_left 0.02))) $(($(py 0.22) - $(py 0.98))) caption)
  status=$(count_pixels "${size}_paused" "$(from_right 0.66)" "$(py 0.98)" \
    $(($(from_right 0.02) - $(from_right 0.66))) $(($(py 0.42) - $(py 0.98))) caption)
  [ "$hint" -eq 0 ] || fail "$size: the pause caption lies on the hint panel ($hint pixels)"
  [ "$status" -eq 0 ] || fail "$size: the pause caption lies on the status panel ($status pixels)"
  echo "$size: rows inside the screen, the caption ($all pixels) apart from both panels"

  xdotool key Escape
  wait_for_exit "$APP_PID" 10 || fail "$size: Escape did not end the game"
  APP_PID=""
  stop_xvfb
done
echo "PASS"
