#!/usr/bin/env bash
# The menu entry's launcher keeps the saves in a folder of their own: it creates
# $XDG_DATA_HOME/orvanel (~/.local/share/orvanel without it) and starts the game there, passing
# its arguments on unchanged. A stage cleared by the automatic player, started through the
# launcher in place of the game, leaves status.json in that folder; the installed game started
# through the launcher then reads it (continue is enabled on the title).
# Usage: launcher.sh BUILD_DIR   (screenshots left in BUILD_DIR/launcher/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
OUT="$BUILD/launcher"
rm -rf "$OUT" && mkdir -p "$OUT"
T=$(mktemp -d /tmp/orvanel-launcher-XXXXXX)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../scripts/lib/xvfb.sh"
. "$HERE/lib/game_screen.sh"
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
[ -x "$BUILD/play_first_stage" ] || fail "no play_first_stage in $BUILD"

DESTDIR="$T/stage" cmake --install "$BUILD" --prefix /usr >"$OUT/install.log" 2>&1 || fail "cmake --install failed"
LAUNCHER="$T/stage/usr/bin/orvanel-launcher"
export HOME="$T/home"
export XDG_DATA_HOME="$T/data home"
SAVES="$XDG_DATA_HOME/orvanel"
ELSEWHERE="$T/started from here"
mkdir -p "$HOME" "$ELSEWHERE"
cd "$ELSEWHERE"

# ---- a stage cleared through the launcher: the automatic player stands in for the game binary
FAKE="$T/fake bin"
mkdir -p "$FAKE"
cp "$LAUNCHER" "$FAKE/"
ln -s "$BUILD/play_first_stage" "$FAKE/orvanel"
SDL_AUDIODRIVER=dummy "$FAKE/orvanel-launcher" >"$OUT/play.log" 2>&1 || fail "the automatic player failed: $(cat "$OUT/play.log")"
[ -f "$SAVES/status.json" ] || fail "no status.json in $SAVES after a stage clear ($(cat "$OUT/play.log"))"
grep -q '"last_cleared_stage": 1' "$SAVES/status.json" || fail "status.json does not hold the cleared stage"
[ -z "$(ls -A "$ELSEWHERE")" ] || fail "files left in the folder the launcher was started from: $(ls -A "$ELSEWHERE")"

# ---- the installed game through its launcher reads the saves of that folder
start_xvfb 1280x720 || fail "no display"
"$LAUNCHER" >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
wait_for_blue 01_title 570 425 140 30 || fail "the title never appeared (see $OUT/01_title.png)"
is_blue 01_title 570 495 140 30 || fail "continue is not enabled: the launcher did not start the game in $SAVES"
[ "$(readlink "/proc/$APP_PID/cwd")" = "$SAVES" ] || fail "the game runs in $(readlink "/proc/$APP_PID/cwd"), not $SAVES"
xdotool key Escape
wait_for_exit "$APP_PID" 3 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

# ---- arguments pass through unchanged; the folder follows the environment
out=$("$LAUNCHER" --version) || fail "--version through the launcher failed"
[ "$out" = "$("$BUILD/orvanel" --version)" ] || fail "--version through the launcher printed: $out"
err=$("$LAUNCHER" "--no such" 2>&1 >/dev/null); status=$?
[ "$status" -eq 2 ] || fail "a bad option through the launcher gave status $status"
[ "$(printf '%s\n' "$err" | head -n1)" = "orvanel: unknown option '--no such'" ] || fail "the argument was not passed whole: $err"
for value in "" "relative/path"; do
  rm -rf "$HOME/.local"
  XDG_DATA_HOME="$value" "$LAUNCHER" --version >/dev/null || fail "launcher failed with XDG_DATA_HOME='$value'"
  [ -d "$HOME/.local/share/orvanel" ] || fail "XDG_DATA_HOME='$value' did not fall back to ~/.local/share/orvanel"
done
[ -z "$(ls -A "$ELSEWHERE")" ] || fail "files left in the folder the launcher was started from"
echo "launcher: stage clear saved in $SAVES, the installed game reads it, arguments and XDG_DATA_HOME handled"
