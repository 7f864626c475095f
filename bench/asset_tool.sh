#!/usr/bin/env bash
# The asset tool's whole run into an empty folder: wall-clock time and the size of what it made.
# Usage: bench/asset_tool.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=$(cd "${1:?build directory}" && pwd)
SRC=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${2:-1}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
TIMES=()
for run in $(seq "$RUNS"); do
  rm -rf "${OUT:?}"/*
  start=$(date +%s.%N)
  "$BUILD/assetgen" "$OUT" "$SRC" >/dev/null
  end=$(date +%s.%N)
  t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
  echo "run $run: $t s"
  TIMES+=("$t")
done
median=$(printf '%s\n' "${TIMES[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
bytes=$(du -sb "$OUT" | cut -f1)
echo "median asset tool run: $median s over $RUNS runs; data files: $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB in all"
