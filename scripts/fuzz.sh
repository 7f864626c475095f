#!/usr/bin/env bash
# Builds every libFuzzer target in fuzz/ with clang (sanitizers on) and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<target>/ (and fuzz/<target>.dict when present). New inputs go to the build folder, never
# into the source tree. Prints each target's executions and coverage; fails on any crash.
#
#   FUZZ_SECONDS    seconds per target (default 60)
#   FUZZ_BUILD_DIR  build folder (default build-fuzz at the repository root)
#   FUZZ_JOBS       parallel compile jobs (default: one per processor, memory allowing)
#   FUZZ_COVERAGE=1 afterwards, replay each target's corpus through a coverage build and print
#                   the line coverage of the game sources it reaches (folder <build>-cov)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
source "$root/scripts/lib/jobs.sh"
jobs=${FUZZ_JOBS:-$(default_jobs)}

configure() {  # folder, extra flags
  CC=clang CXX=clang++ cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_FUZZ=ON \
    -DORVANEL_TESTS=OFF -DORVANEL_BENCH=OFF ${2:+"-DCMAKE_CXX_FLAGS=$2"} >/dev/null
}

configure "$build"
status=0
for source in "$root"/fuzz/*.cpp; do
  name=$(basename "$source" .cpp)
  cmake --build "$build" --target "$name" -j "$jobs" >/dev/null
  work="$build/corpus/$name"
  seeds="$root/fuzz/corpus/$name"
  mkdir -p "$work" "$seeds"
  dict=()
  [[ -f "$root/fuzz/$name.dict" ]] && dict=(-dict="$root/fuzz/$name.dict")
  log="$build/$name.log"
  echo "== $name: ${seconds}s"
  if ! "$build/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -artifact_prefix="$build/$name-" "${dict[@]}" "$work" "$seeds" >"$log" 2>&1; then
    echo "$name FAILED; see $log"
    tail -n 40 "$log"
    status=1
    continue
  fi
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log"
  echo "corpus: $(ls "$work" | wc -l) inputs in $work"
done

if [[ "${FUZZ_COVERAGE:-0}" == 1 && $status == 0 ]]; then
  cov="$build-cov"
  configure "$cov" "-fprofile-instr-generate -fcoverage-mapping"
  for source in "$root"/fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    cmake --build "$cov" --target "$name" -j "$jobs" >/dev/null
    rm -f "$cov/$name".profraw
    LLVM_PROFILE_FILE="$cov/$name.profraw" "$cov/$name" -runs=0 "$build/corpus/$name" "$root/fuzz/corpus/$name" \
      >/dev/null 2>&1
    llvm-profdata merge -sparse "$cov/$name.profraw" -o "$cov/$name.profdata"
    echo "== $name: line coverage of the game sources it reaches"
    llvm-cov report "$cov/$name" -instr-profile="$cov/$name.profdata" "$root/src" \
      | awk 'NR<=2 || ($4 != "0" && $4 != "-" && $10 != "0.00%")' || true
  done
fi
exit $status
