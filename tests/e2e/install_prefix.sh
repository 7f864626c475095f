#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (DESTDIR), then the installed game as a player who
# moved that prefix would run it: from another working folder, under Xvfb. It reaches the title,
# continues a prepared save, leaves the stage with space, enters a name for the ranking, and
# quits with Escape: the save files are then in the working folder and nowhere else. Also: a
# binary without its data says so in one line, and finds it again with --data.
# Usage: install_prefix.sh BUILD_DIR   (screenshots left in BUILD_DIR/install_prefix/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
OUT="$BUILD/install_prefix"
rm -rf "$OUT" && mkdir -p "$OUT"
T=$(mktemp -d /tmp/orvanel-install-XXXXXX)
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

# ---- install, and what lands where
DESTDIR="$T/stage" cmake --install "$BUILD" --prefix /usr/local --strip >"$OUT/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$OUT/install.log")"
P="$T/stage/usr/local"
for f in bin/orvanel bin/orvanel-launcher; do [ -x "$P/$f" ] || fail "$f not installed or not executable"; done
for f in share/orvanel/images/title.png share/orvanel/Koruri-20210720/Koruri-Bold.ttf share/orvanel/LICENSE.TXT \
  share/orvanel/APACHE_LICENSE.TXT share/orvanel/models/ball.glb share/applications/orvanel.desktop \
  share/metainfo/io.github.orvanel.orvanel.metainfo.xml share/man/man6/orvanel.6.gz share/doc/orvanel/copyright; do
  [ -f "$P/$f" ] || fail "$f not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$P/share/icons/hicolor/${size}x${size}/apps/orvanel.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
# Every data file the build made beside the binary is installed, byte for byte.
for dir in images models textures sounds Koruri-20210720; do
  diff -r "$BUILD/$dir" "$P/share/orvanel/$dir" >/dev/null || fail "share/orvanel/$dir differs from the build's"
done
[ -z "$(ls "$P/share/orvanel" | grep -v -x -e images -e models -e textures -e sounds -e Koruri-20210720 \
  -e LICENSE.TXT -e APACHE_LICENSE.TXT)" ] || fail "unexpected files in share/orvanel: $(ls "$P/share/orvanel")"
# No path of the build or the prefix is built into the program. The compile maps the source and
# build folders out of debug information and assertions; GCC 12's sanitizers, though, keep the
# unmapped name of every header their checks sit in, so a sanitized build (never installed for
# real) names its build folder's headers, and only the prefix is checked there.
paths=("/usr/local/share")
readelf -d "$P/bin/orvanel" | grep -q 'NEEDED.*libasan' || paths+=("$BUILD/")
for path in "${paths[@]}"; do
  grep -qF "$path" "$P/bin/orvanel" && fail "the binary holds the path $path"
done

# ---- the prefix moved to a folder with a space in its name, run from another working folder
MOVED="$T/moved prefix"
mv "$P" "$MOVED"
WORK="$T/work folder"
export HOME="$T/home"
mkdir -p "$WORK" "$HOME"
# A game saved after stage 1, so that leaving stage 2 ranks it and the name entry writes the ranking.
printf '[{"is_new_game": false, "last_cleared_stage": 1, "total_clear_time": 61.5, "last_cleared_datetime": 1765800000.0}]' \
  >"$WORK/status.json"
cp "$WORK/status.json" "$T/status.before"

start_xvfb 1280x720 || fail "no display"
cd "$WORK"
"$MOVED/bin/orvanel" >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
wait_for_blue 01_title 570 425 140 30 || fail "the title's new game button never appeared (see $OUT/01_title.png)"
is_blue 01_title 570 495 140 30 || fail "continue is not enabled: the save in the working folder was not read"

click 640 511 1 1.2   # continue
shot 02_saves
click 640 144 1 1.5   # the save
shot 03_stage_number
click 640 300 1 1.2   # into the stage, the ball waiting
shot 04_stage
xdotool key space; sleep 1.5   # leave: one stage cleared, so the game is ranked
shot 05_name_input
xdotool type --delay 100 "Mover"; sleep 0.5
xdotool key Return; sleep 1.5
shot 06_ranking
[ -f "$WORK/ranking.json" ] || fail "no ranking.json in the working folder after the name entry (see $OUT/05_name_input.png)"
grep -q '"name": "Mover"' "$WORK/ranking.json" || fail "the name is not in ranking.json: $(cat "$WORK/ranking.json")"
click 640 360 1 1.2   # back to the title
xdotool key Escape
wait_for_exit "$APP_PID" 3 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
cmp -s "$WORK/status.json" "$T/status.before" || fail "status.json changed although no stage was cleared"
stray=$(find "$T" -name status.json -o -name ranking.json | grep -v -x -e "$WORK/status.json" -e "$WORK/ranking.json")
[ -z "$stray" ] || fail "save files outside the working folder: $stray"

# ---- the binary alone: no data beside it nor in ../share/orvanel, until --data names it
LONE="$T/lone bin"
mkdir -p "$LONE"
cp "$MOVED/bin/orvanel" "$LONE/"
cd "$T"
msg=$("$LONE/orvanel" 2>&1); status=$?
[ "$status" -ne 0 ] || fail "the binary without its data ended with status 0"
[ "$(printf '%s\n' "$msg" | grep -c .)" -eq 1 ] || fail "expected one line without the data, got: $msg"
printf '%s' "$msg" | grep -q "images/title.png" || fail "the message does not name the missing file: $msg"
"$LONE/orvanel" --data "$MOVED/share/orvanel" >"$OUT/data_option.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/data_option.log"
wait_for_blue 07_data_option 570 425 140 30 || fail "with --data the title never appeared (see $OUT/07_data_option.png)"
xdotool key Escape
wait_for_exit "$APP_PID" 3 || fail "Escape did not end the game"
APP_PID=""
echo "install: layout as expected, moved prefix runs from another folder, saves only in $WORK; --data works; screenshots in $OUT"
