# Sourced by the scripts that need a display (end-to-end tests, benchmarks).
#   start_xvfb [WIDTHxHEIGHT]  starts a private Xvfb (default 1280x720) on a free display number,
#                              exports DISPLAY and SDL_AUDIODRIVER=dummy, sets XVFB_PID, and
#                              returns once the server answers (non-zero if it never does).
#   stop_xvfb                  stops it.
start_xvfb() {
  local size=${1:-1280x720} n
  XVFB_DISPLAY=""
  for n in $(seq 91 289); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then XVFB_DISPLAY=$n; break; fi
  done
  if [ -z "$XVFB_DISPLAY" ]; then echo "no free display number" >&2; return 1; fi
  Xvfb ":$XVFB_DISPLAY" -screen 0 "${size}x24" -nolisten tcp -br >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$XVFB_DISPLAY" SDL_AUDIODRIVER=dummy
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$XVFB_DISPLAY" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=""
}
