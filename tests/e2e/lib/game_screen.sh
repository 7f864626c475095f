# Sourced by the end-to-end scripts that drive the game's window under Xvfb (after xvfb.sh).
# Expects OUT (the folder for screenshots) to be set. Provides:
#   wait_for_window PID LOG    sets WID once a window titled Orvanel exists (fails if PID ends)
#   shot NAME [WID]            screenshot of the screen (or of one window) as OUT/NAME.png
#   region NAME X Y W H        mean colour of a region as "r g b", 0..255
#   is_blue / is_grey NAME X Y W H   a menu button (blue) or a disabled one (grey) is there
#   wait_for_blue NAME X Y W H [WID] waits up to 30 s for a blue button there (a busy machine
#                              takes a while for the first frames)
#   click X Y [BUTTON] [SECONDS]     a click at a point of the screen, then a pause
#   wait_for_exit PID SECONDS  true once PID has ended
CONVERT=/usr/bin/convert  # the first convert on PATH is not ImageMagick's

fail() { echo "FAIL: $*"; exit 1; }

wait_for_window() {
  WID=""
  for _ in $(seq 600); do
    WID=$(xdotool search --name '^Orvanel$' 2>/dev/null | head -n1)
    [ -n "$WID" ] && return 0
    kill -0 "$1" 2>/dev/null || fail "the game ended early: $(cat "$2")"
    sleep 0.1
  done
  fail "no window titled Orvanel"
}

shot() {
  if [ -n "${2:-}" ]; then
    xwd -id "$2" | "$CONVERT" xwd:- "$OUT/$1.png"
  else
    xwd -root | "$CONVERT" xwd:- "$OUT/$1.png"
  fi
}

region() {
  "$CONVERT" "$OUT/$1.png" -crop "$4x$5+$2+$3" +repage -resize 1x1\! \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
is_blue() { read -r r g b <<<"$(region "$@")"; [ $((b - r)) -gt 60 ]; }
is_grey() { read -r r g b <<<"$(region "$@")"; [ $(((r > g ? r - g : g - r) + (g > b ? g - b : b - g))) -lt 50 ]; }

wait_for_blue() {  # name x y w h [wid]
  for _ in $(seq 60); do
    shot "$1" "${6:-}"
    is_blue "$1" "$2" "$3" "$4" "$5" && { sleep 0.5; shot "$1" "${6:-}"; return 0; }
    sleep 0.5
  done
  return 1
}

click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click "${3:-1}"; sleep "${4:-0.8}"; }

wait_for_exit() {
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# The leftmost and rightmost x of a row whose pixels are a menu button's strong blue, "" if none.
blue_span() {  # name y
  "$CONVERT" "$OUT/$1.png" -crop "x1+0+$2" +repage -depth 8 txt:- |
    awk -F'[(,):]' 'NR > 1 { r = $4; g = $5; b = $6; if (b > 150 && b - r > 80) { if (l == "") l = $1; h = $1 } }
                    END { if (l != "") print l, h }'
}
