#!/usr/bin/env bash
# Runs the renderer's read-back checks (tests/engine_render_test.cpp) in a real window under Xvfb.
# Usage: render_check.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
DISP=""
for n in $(seq 291 389); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISP=$n; break; fi
done
[ -n "$DISP" ] || { echo "no free display number"; exit 1; }
Xvfb ":$DISP" -screen 0 1280x720x24 -nolisten tcp -br >/dev/null 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY=":$DISP" SDL_AUDIODRIVER=dummy ORVANEL_RENDER_CHECKS=1
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
cd "$BUILD" && ./orvanel_tests --gtest_filter='RenderCheck.*' --gtest_brief=1
