#!/usr/bin/env bash
# The real game on a copy of its data with one model damaged: it stops at once, with one line on
# standard error naming the file and why, and exit status 1 - in its window, and when it checks a
# replay without one (--replay FILE --check). Damaged are the field's JSON chunk length (2 GiB
# stated in a 14 KB file, which once cost 2 GB and many seconds per load), the block model the
# same way (once loaded for every block), and a ball cut short. A replay checked against an empty
# data folder is a data error naming the first model it lacks, not a replay that ends otherwise.
# The time and peak memory of each run are printed for the record.
# Usage: damaged_model.sh BUILD_DIR
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
BIN="$BUILD/orvanel"
HERE=$(cd "$(dirname "$0")" && pwd)
REPLAY="$HERE/../replays/hard_stage3_lost.rpl"
WORK=$(mktemp -d /tmp/orvanel-models-XXXXXX)
. "$HERE/../../scripts/lib/xvfb.sh"

fail() { echo "FAIL: $*"; exit 1; }
cleanup() {
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT
[ -x "$BIN" ] || fail "no game binary in $BUILD"

# The data: the models copied (they are damaged one at a time), everything else linked.
DATA="$WORK/data"
mkdir -p "$DATA" "$WORK/empty" "$WORK/run"
for item in images textures sounds Koruri-20210720 LICENSE.TXT APACHE_LICENSE.TXT; do
  ln -s "$BUILD/$item" "$DATA/$item"
done
cp -r "$BUILD/models" "$DATA/models"
# The working folder holds no data: the game must not find the intact files there.
cd "$WORK/run"

# Runs the game with a hang guard; leaves its status, standard error and figures behind.
run() {
  local started ended
  started=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$WORK/peak" timeout 120 "$BIN" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  ended=$(date +%s.%N)
  SECONDS_TAKEN=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", b - a }')
  # The figure is the last line (a line saying the status comes before it when that is not 0).
  PEAK_MB=$(tail -n 1 "$WORK/peak" | awk '{ printf "%.0f", $1 / 1024 }')
  # /usr/bin/time adds a line of its own when the program ends by a signal.
  sed -i '/^Command \(exited\|terminated\)/d' "$WORK/err"
}

# Expects a data error: status 1, nothing on standard output, one line naming the file and why.
expect_data_error() {  # what file why
  [ "$STATUS" -ne 124 ] || fail "$1: still running after 120 s"
  [ "$STATUS" -eq 1 ] || fail "$1: exit status $STATUS, not 1: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$1: printed on standard output: $(cat "$WORK/out")"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$1: not one line on standard error: $(cat "$WORK/err")"
  grep -qF "orvanel: cannot load the required data file $2: $3" "$WORK/err" ||
    fail "$1: the line does not name $2 and why: $(cat "$WORK/err")"
  echo "$1: $(cat "$WORK/err") (${SECONDS_TAKEN} s, peak ${PEAK_MB} MB)"
}

# Sets a little-endian 32-bit number at a byte offset of a file.
put_u32() {  # file offset value
  python3 -c 'import struct,sys; f=open(sys.argv[1],"r+b"); f.seek(int(sys.argv[2])); f.write(struct.pack("<I", int(sys.argv[3])))' "$@"
}

run --data "$DATA" --replay "$REPLAY" --check
[ "$STATUS" -eq 0 ] || fail "the intact data does not check the replay: $(cat "$WORK/err")"
echo "intact data: $(cat "$WORK/out") (${SECONDS_TAKEN} s, peak ${PEAK_MB} MB)"

put_u32 "$DATA/models/field.glb" 12 2147483648
run --data "$DATA" --replay "$REPLAY" --check
expect_data_error "field.glb stating a 2 GiB JSON chunk, --check" models/field.glb \
  "its JSON chunk says 2147483648 bytes"

start_xvfb 1280x720 || fail "no display"
run --data "$DATA" --windowed
expect_data_error "field.glb stating a 2 GiB JSON chunk, in the window" models/field.glb \
  "its JSON chunk says 2147483648 bytes"
stop_xvfb
cp "$BUILD/models/field.glb" "$DATA/models/field.glb"

put_u32 "$DATA/models/block.glb" 12 2147483648
run --data "$DATA" --replay "$REPLAY" --check
expect_data_error "block.glb stating a 2 GiB JSON chunk, --check" models/block.glb \
  "its JSON chunk says 2147483648 bytes"
cp "$BUILD/models/block.glb" "$DATA/models/block.glb"

size=$(stat -c %s "$BUILD/models/ball.glb")
head -c $((size / 2)) "$BUILD/models/ball.glb" >"$DATA/models/ball.glb"
run --data "$DATA" --replay "$REPLAY" --check
expect_data_error "ball.glb cut short, --check" models/ball.glb "its header says $size bytes"
cp "$BUILD/models/ball.glb" "$DATA/models/ball.glb"

run --data "$WORK/empty" --replay "$REPLAY" --check
expect_data_error "an empty data folder, --check" models/field.glb "not found"

echo "PASS"
