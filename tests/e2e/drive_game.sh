#!/usr/bin/env bash
# A person's first minute with the real game under Xvfb, driven with xdotool: title, new game,
# normal mode, stage 1, the paddle colour slider, launch, pause (pause and hint panels), resume,
# space back to the title (continue still disabled, as no stage was cleared), Escape. Screenshots
# of every step are left in BUILD_DIR/drive/ to look at; the checks read a few screen regions and
# the files the game wrote, never whole images.
# Usage: drive_game.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
CONVERT=/usr/bin/convert
OUT="$BUILD/drive"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-drive-XXXXXX)

fail() { echo "FAIL: $*"; exit 1; }

. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 1280x720 || fail "no display"

shot() { xwd -root | "$CONVERT" xwd:- "$OUT/$1.png"; }
# Mean colour of a region as "r g b" in 0..255.
region() {  # name x y w h
  "$CONVERT" "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# True when the region is a grey (disabled) button: channels within 25 of each other.
is_grey() { read -r r g b <<<"$(region "$@")"; [ $(( (r>g?r-g:g-r) + (g>b?g-b:b-g) )) -lt 50 ]; }
is_blue() { read -r r g b <<<"$(region "$@")"; [ $((b - r)) -gt 60 ]; }
darker_than() {  # name x y w h other-name: the region is darker in the first picture
  read -r r1 g1 b1 <<<"$(region "$1" "$2" "$3" "$4" "$5")"
  read -r r2 g2 b2 <<<"$(region "$6" "$2" "$3" "$4" "$5")"
  [ $((r1 + g1 + b1 + 30)) -lt $((r2 + g2 + b2)) ]
}
more_orange() {  # name x y w h other-name: the region is more orange in the first picture
  read -r r1 g1 b1 <<<"$(region "$1" "$2" "$3" "$4" "$5")"
  read -r r2 g2 b2 <<<"$(region "$6" "$2" "$3" "$4" "$5")"
  [ $((r1 - b1)) -gt $((r2 - b2 + 20)) ]
}
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click "${3:-1}"; sleep "${4:-0.8}"; }

cd "$WORK"
"$BIN" >"$OUT/game.log" 2>&1 &
APP_PID=$!
for _ in $(seq 600); do
  xdotool search --name '^Orvanel$' >/dev/null 2>&1 && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the game ended early: $(cat "$OUT/game.log")"
  sleep 0.1
done
# The first frames can take a while on a busy machine: wait for the title's buttons.
for _ in $(seq 60); do
  shot 01_title
  is_blue 01_title 570 425 140 30 && break
  sleep 0.5
done
sleep 0.5
shot 01_title
is_blue 01_title 570 425 140 30 || fail "new game button not shown on the title"
is_grey 01_title 570 495 140 30 || fail "continue button not disabled without saves"

click 640 439          # new game
shot 02_mode
click 640 238 1 1.5    # normal mode
shot 03_stage_number
click 640 300 1 1.2    # leave the stage number screen: panels appear, ball waits
shot 04_ball_held

# Drag the paddle colour slider's thumb to the right.
xdotool mousemove 1040 529; sleep 0.2
xdotool mousedown 1; sleep 0.2
xdotool mousemove 1100 529; sleep 0.2
xdotool mousemove 1160 529; sleep 0.2
xdotool mouseup 1; sleep 0.5
shot 05_slider
read -r r0 g0 b0 <<<"$(region 04_ball_held 1034 520 12 18)"
read -r r1 g1 b1 <<<"$(region 05_slider 1034 520 12 18)"
[ "$r0 $g0 $b0" != "$r1 $g1 $b1" ] || fail "the paddle colour slider's thumb did not move"

click 640 360 1 1.5    # launch
shot 06_launched
darker_than 04_ball_held 20 20 230 240 06_launched || fail "hint panel not shown while the ball waited, or still shown after the launch"
darker_than 04_ball_held 820 510 440 190 06_launched || fail "settings panel not shown while the ball waited, or still shown after the launch"

click 640 360 3 0.8    # pause
shot 07_paused
darker_than 07_paused 20 20 230 240 06_launched || fail "hint panel not shown while paused"
click 640 360 3 0.8    # resume
shot 08_resumed
more_orange 07_paused 520 50 240 45 08_resumed || fail "pause panel not shown while paused, or still shown after resuming"

xdotool key space; sleep 1.5
shot 09_title_again
is_grey 09_title_again 570 495 140 30 || fail "continue button enabled although no stage was cleared"
[ ! -e "$WORK/status.json" ] || fail "status.json written without a cleared stage"
[ ! -e "$WORK/ranking.json" ] || fail "ranking.json written without a ranked game"

xdotool key Escape
for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "Escape did not end the game within 3 s"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "drive: every step as expected; screenshots in $OUT"
