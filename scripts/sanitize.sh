#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in
# build-asan and runs the whole test suite there (unit tests, the automatic player, the
# end-to-end runs of the real binary). Any leak, memory error or undefined behaviour fails a test.
#
#   SANITIZE_BUILD_DIR  build folder (default build-asan at the repository root)
#   SANITIZE_JOBS       parallel compile jobs (default: one per processor, memory allowing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-asan}
source "$root/scripts/lib/jobs.sh"
jobs=${SANITIZE_JOBS:-$(default_jobs)}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANEL_SANITIZE=ON \
  -DORVANEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# Leaks inside the system's graphics, windowing and font libraries are theirs, not ours, and
# happen once per process; everything else must be clean.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
# The GL driver is unloaded when the window's display closes, before the leak check runs at
# exit; what it still holds then is reported from an "unknown module" that no suppression can
# name. Loaded at start-up, it stays (and its name shows); ASan then need not come first.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
if [[ -n "$driver" ]]; then
  export LD_PRELOAD="$driver${LD_PRELOAD:+:$LD_PRELOAD}"
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure --timeout 2400
