#!/usr/bin/env bash
# Full screen and a window under Xvfb, on a 4:3 display so that the two have different shapes:
# --windowed opens a 1280x720 window; Alt+Enter makes it cover the display, F11 brings the window
# back. After each switch the title's buttons are centred in what the window now is, at the
# height the new shape puts them, and a click on "はじめから" after a switch reaches the mode screen.
# Usage: window_switch.sh BUILD_DIR   (screenshots left in BUILD_DIR/window_switch/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
OUT="$BUILD/window_switch"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-window-XXXXXX)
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
start_xvfb 1600x1200 || fail "no display"

# Window position and size as "X Y W H".
geometry() {
  xwininfo -id "$WID" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# A button, in the window at X Y W H, sits at height `z` of aspect2d (top +1, bottom -1), centred,
# `width` aspect units wide. Checks the row through it on screenshot NAME.
button_centred() {  # name x y w h z width label
  local row span left right centre want
  row=$(awk -v y="$3" -v h="$5" -v z="$6" 'BEGIN { printf "%d", y + (1 - z) / 2 * h }')
  span=$(blue_span "$1" "$row")
  [ -n "$span" ] || fail "$8: no button on row $row of $1.png"
  read -r left right <<<"$span"
  centre=$(((left + right) / 2))
  want=$(awk -v h="$5" -v w="$7" 'BEGIN { printf "%d", w / 2 * h }')
  [ $((centre - $2 - $4 / 2)) -ge -4 ] && [ $((centre - $2 - $4 / 2)) -le 4 ] ||
    fail "$8: button centred at x=$centre, the window's centre is $(($2 + $4 / 2)) ($1.png)"
  [ $((right - left)) -ge $((want * 90 / 100)) ] && [ $((right - left)) -le $((want * 110 / 100)) ] ||
    fail "$8: button $((right - left)) px wide, expected about $want for a window $5 high ($1.png)"
  echo "$8: button at $left..$right on row $row"
}

cd "$WORK"
"$BUILD/orvanel" --windowed >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
read -r X Y W H <<<"$(geometry)"
[ "$W $H" = "1280 720" ] || fail "--windowed opened a ${W}x$H window, not 1280x720"
[ "$X $Y" = "160 240" ] || fail "the window is at $X,$Y, not centred"
wait_for_blue 01_windowed $((X + 570)) $((Y + 425)) 140 30 || fail "the title never appeared (see $OUT/01_windowed.png)"
button_centred 01_windowed "$X" "$Y" "$W" "$H" -0.22 0.8 "windowed"

xdotool windowfocus "$WID" 2>/dev/null
xdotool key alt+Return; sleep 1.5
read -r X Y W H <<<"$(geometry)"
[ "$X $Y $W $H" = "0 0 1600 1200" ] || fail "after Alt+Enter the window is ${W}x$H at $X,$Y, not the whole display"
shot 02_fullscreen
button_centred 02_fullscreen "$X" "$Y" "$W" "$H" -0.22 0.8 "full screen"
button_centred 02_fullscreen "$X" "$Y" "$W" "$H" -0.82 0.8 "full screen, quit"

# はじめから, where the new shape put it: the mode screen follows.
click 800 "$(awk 'BEGIN { printf "%d", (1 + 0.22) / 2 * 1200 }')" 1 1.5
shot 03_mode
button_centred 03_mode "$X" "$Y" "$W" "$H" -0.12 1.2 "mode screen, hard mode"

xdotool key F11; sleep 1.5
read -r X Y W H <<<"$(geometry)"
[ "$W $H" = "1280 720" ] || fail "F11 gave a ${W}x$H window, not 1280x720 again"
shot 04_window_again
button_centred 04_window_again "$X" "$Y" "$W" "$H" -0.12 1.2 "window again, hard mode"

xdotool key Escape
wait_for_exit "$APP_PID" 3 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "window switch: 1280x720 window, Alt+Enter to 1600x1200 and F11 back, buttons centred each time; screenshots in $OUT"
