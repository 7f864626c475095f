#!/usr/bin/env bash
# Peak resident memory of `orvanel --replay FILE --check` by the replay's size: a replay of one
# frame, of 1, 8 and 64 MiB (the largest the game reads), and a 64 MiB file whose frame count
# claims more frames than it holds. Memory must follow one frame, not the file: the figure is how
# far each stands above the one-frame replay. Medians of RUNS runs (default 5).
# Usage: replay_memory.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-5}
work=$(mktemp -d /tmp/orvanel-replay-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/orvanel_bench" --write-replay 0 "$work/one-frame.orvrep" >/dev/null
for mib in 1 8 63.99; do
  "$build/orvanel_bench" --write-replay "$mib" "$work/$mib.orvrep" >/dev/null
done
"$build/orvanel_bench" --write-replay 63.99 "$work/lying.orvrep" --lying-count >/dev/null

peak_kib() {  # file -> median peak RSS in KiB over the runs, and the last exit status
  local file=$1 i values=()
  for i in $(seq "$runs"); do
    /usr/bin/time -o "$work/time" -f '%M' "$build/orvanel" --replay "$file" --check >/dev/null 2>&1 || true
    values+=("$(tail -n 1 "$work/time")")
  done
  printf '%s\n' "${values[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

base=$(peak_kib "$work/one-frame.orvrep")
printf '%-34s %10s %12s\n' "replay" "peak MiB" "above 1 frame"
printf '%-34s %10.1f %12s\n' "one frame" "$(echo "$base / 1024" | bc -l)" "-"
for name in 1 8 63.99 lying; do
  file="$work/$name.orvrep"
  peak=$(peak_kib "$file")
  label="$name MiB"
  [ "$name" = lying ] && label="64 MiB, frame count overstated"
  printf '%-34s %10.1f %12.1f\n' "$label ($(stat -c %s "$file") B)" "$(echo "$peak / 1024" | bc -l)" \
    "$(echo "($peak - $base) / 1024" | bc -l)"
done
