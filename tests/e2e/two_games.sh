#!/usr/bin/env bash
# One game per saves folder, in the real game under Xvfb. A game is started in a folder and shows
# its title; a second one started in the same folder the way the desktop's menu starts it (no
# terminal) says in one line on stderr, and in a message box that is closed here, that a game is
# already running there, and ends with status 1, while the first plays on, its lock held; from a
# terminal it says the line alone.
# Meanwhile --version, --help and a replay check, which write no saves, still run. Once the first
# has ended the folder is free again. A folder where no lock can be had (something else at the
# lock's name, a read-only folder) does not stop the game from starting.
# Usage: two_games.sh BUILD_DIR   (screenshots and logs left in BUILD_DIR/two_games/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
OUT="$BUILD/two_games"
rm -rf "$OUT" && mkdir -p "$OUT"
WORK=$(mktemp -d /tmp/orvanel-two-XXXXXX)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../scripts/lib/xvfb.sh"
. "$HERE/lib/game_screen.sh"
APP_PID=""
SECOND_PID=""
cleanup() {
  [ -n "$SECOND_PID" ] && kill "$SECOND_PID" 2>/dev/null
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  chmod -R u+w "$WORK" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb 1280x720 || fail "no display"

# Ends the game whose window is WID with Escape and checks it ended with status 0.
quit_game() {  # pid wid what
  xdotool windowfocus "$2" 2>/dev/null
  xdotool key Escape
  wait_for_exit "$1" 5 || fail "$3: Escape did not end it"
  wait "$1"
  local status=$?
  [ "$status" -eq 0 ] || fail "$3 ended with status $status"
}

SAVES="$WORK/saves"
mkdir -p "$SAVES"
cd "$SAVES"
"$BIN" >"$OUT/first.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/first.log"
FIRST_WID=$WID
wait_for_blue 01_first 570 425 140 30 || fail "the first game's title never appeared"
[ -f "$SAVES/orvanel.lock" ] || fail "no orvanel.lock beside the saves"
[ "$(stat -c %a "$SAVES/orvanel.lock")" = 644 ] || fail "orvanel.lock has mode $(stat -c %a "$SAVES/orvanel.lock")"
flock -n -E 99 "$SAVES/orvanel.lock" true; [ $? -eq 99 ] || fail "the first game does not hold the lock"

# The second, as the menu entry starts it: without a terminal, so it also shows a message box.
setsid --wait "$BIN" >"$OUT/second.out" 2>"$OUT/second.err" </dev/null &
SECOND_PID=$!
# The box is a small window of its own titled Orvanel (xdotool can't read its title's encoding).
first_hex=$(printf '0x%x' "$FIRST_WID")
BOX=""
for _ in $(seq 300); do
  BOX=$(xwininfo -root -children 2>/dev/null | awk -v first="$first_hex" '/"Orvanel"/ && $1 != first { print $1; exit }')
  [ -n "$BOX" ] && break
  kill -0 "$SECOND_PID" 2>/dev/null || break
  sleep 0.1
done
# (A box needs the X server's own fonts, xfonts-base, or zenity.)
[ -n "$BOX" ] || fail "the second game showed no message box: $(cat "$OUT/second.err")"
sleep 0.5
shot 02_message_box
# The box's one button takes Return.
for _ in $(seq 10); do
  xdotool windowfocus "$BOX" 2>/dev/null
  xdotool key Return
  wait_for_exit "$SECOND_PID" 1 && break
done
wait_for_exit "$SECOND_PID" 1 || fail "the message box did not close"
wait "$SECOND_PID"; status=$?
SECOND_PID=""
[ "$status" -eq 1 ] || fail "the second game ended with status $status, not 1"
[ "$(wc -l <"$OUT/second.err")" -eq 1 ] || fail "the second game said more than one line: $(cat "$OUT/second.err")"
grep -q "already running" "$OUT/second.err" || fail "the second game said: $(cat "$OUT/second.err")"
grep -qF "$SAVES" "$OUT/second.err" || fail "the message does not name the folder: $(cat "$OUT/second.err")"
[ ! -s "$OUT/second.out" ] || fail "the second game printed: $(cat "$OUT/second.out")"
echo "second game: $(cat "$OUT/second.err")"

# From a terminal the line alone says it: no box waits for an answer.
timeout 20 script -qec "'$BIN'" /dev/null </dev/null >"$OUT/terminal.out" 2>&1; status=$?
[ "$status" -eq 1 ] || fail "a second game started from a terminal ended with status $status: $(cat "$OUT/terminal.out")"
[ "$(tr -d '\r' <"$OUT/terminal.out" | grep -c .)" -eq 1 ] && grep -q "already running" "$OUT/terminal.out" ||
  fail "a second game started from a terminal said: $(cat "$OUT/terminal.out")"

# The first plays on: still running, its window there, its title answering, the lock still its own.
kill -0 "$APP_PID" 2>/dev/null || fail "the first game ended: $(cat "$OUT/first.log")"
xdotool search --name '^Orvanel$' 2>/dev/null | grep -qx "$FIRST_WID" || fail "the first game's window is gone"
click 640 439           # new game: the mode screen follows
# The mode screen's first button is orange.
answered=""
for _ in $(seq 60); do
  shot 03_first_mode
  read -r r g b <<<"$(region 03_first_mode 570 205 140 30)"
  [ $((r - b)) -gt 50 ] && { answered=yes; break; }
  sleep 0.5
done
[ -n "$answered" ] || fail "the first game no longer answers clicks"
flock -n -E 99 "$SAVES/orvanel.lock" true; [ $? -eq 99 ] || fail "the lock was lost"

# What writes no saves needs no lock.
"$BIN" --version >"$OUT/version.out" 2>&1 || fail "--version failed beside a running game: $(cat "$OUT/version.out")"
"$BIN" --help >"$OUT/help.out" 2>&1 || fail "--help failed beside a running game: $(cat "$OUT/help.out")"
"$BIN" --replay "$WORK/missing.orvrep" --check >"$OUT/check.out" 2>"$OUT/check.err"; status=$?
[ "$status" -eq 1 ] && grep -q "missing.orvrep" "$OUT/check.err" && ! grep -q "already running" "$OUT/check.err" ||
  fail "a replay check beside a running game: status $status, $(cat "$OUT/check.err")"

quit_game "$APP_PID" "$FIRST_WID" "the first game"
APP_PID=""

# The folder is free again: the next game starts there, and its own second is refused.
"$BIN" >"$OUT/next.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/next.log"
wait_for_blue 04_next 570 425 140 30 || fail "the next game's title never appeared"
quit_game "$APP_PID" "$WID" "the next game"
APP_PID=""
[ ! -s "$OUT/next.log" ] || fail "the next game said: $(cat "$OUT/next.log")"

# Something else at the lock's name (a folder): no lock can be had, and the game starts anyway,
# saying so in one line.
ODD="$WORK/odd"
mkdir -p "$ODD/orvanel.lock"
cd "$ODD"
"$BIN" >"$OUT/odd.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/odd.log"
wait_for_blue 05_odd 570 425 140 30 || fail "with a folder at the lock's name the title never appeared"
quit_game "$APP_PID" "$WID" "the game beside a folder named orvanel.lock"
APP_PID=""
[ "$(wc -l <"$OUT/odd.log")" -eq 1 ] && grep -q "cannot lock orvanel.lock" "$OUT/odd.log" ||
  fail "beside a folder named orvanel.lock the game said: $(cat "$OUT/odd.log")"
[ -d "$ODD/orvanel.lock" ] || fail "the folder at the lock's name was changed"
echo "folder at the lock's name: $(cat "$OUT/odd.log")"

# A read-only folder: the game plays (its saves will fail). Root writes anywhere, so as root the
# game runs as another user for this.
RO="$WORK/read-only"
mkdir -p "$RO"
chmod 555 "$RO"
AS=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$WORK"
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # The build folder must be one another user may read (not under a private home folder).
  if ! "${AS[@]}" test -x "$BIN" 2>/dev/null; then
    echo "read-only folder: not tried, the build folder is not readable by another user"
    echo "two games: the second refused with one line and a message box, the first unharmed"
    exit 0
  fi
fi
cd "$RO"
"${AS[@]}" "$BIN" >"$OUT/read_only.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/read_only.log"
wait_for_blue 06_read_only 570 425 140 30 || fail "in a read-only folder the title never appeared"
quit_game "$APP_PID" "$WID" "the game in a read-only folder"
APP_PID=""
[ ! -e "$RO/orvanel.lock" ] || fail "a lock file appeared in the read-only folder"
[ "$(wc -l <"$OUT/read_only.log")" -eq 1 ] && grep -q "cannot lock orvanel.lock" "$OUT/read_only.log" ||
  fail "in a read-only folder the game said: $(cat "$OUT/read_only.log")"
echo "read-only folder: $(cat "$OUT/read_only.log")"
echo "two games: the second refused with one line and a message box, the first unharmed; no lock needed to start"
