# Sourced by the scripts that need a display (end-to-end tests, benchmarks).
#   start_xvfb [WIDTHxHEIGHT]  starts a private Xvfb (default 1280x720) on a free display number,
#                              exports DISPLAY and SDL_AUDIODRIVER=dummy, sets XVFB_PID, and
#                              returns once that server answers (non-zero if none can be started).
#   stop_xvfb                  stops it.
start_xvfb() {
  local size=${1:-1280x720} n
  for n in $(seq 91 289); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # -noreset: by default the server resets when its last client leaves (our readiness probe),
    # and a program connecting during the reset is refused.
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset -br >/dev/null 2>&1 &
    XVFB_PID=$!
    XVFB_DISPLAY=$n
    export DISPLAY=":$n" SDL_AUDIODRIVER=dummy
    for _ in $(seq 100); do
      # Ours must be the server that answers: one that could not take the number (another
      # server holds it without a lock file) has ended by then; try the next number.
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if xdotool getdisplaygeometry >/dev/null 2>&1; then
        kill -0 "$XVFB_PID" 2>/dev/null && return 0
        break
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  done
  echo "no display could be started" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=""
}
