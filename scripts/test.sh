#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, scene and end-to-end
# tests under Xvfb). Exits non-zero when any test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install_deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
source "$root/scripts/lib/jobs.sh"
cmake --build "$root/build" -j "${ORVANEL_JOBS:-$(default_jobs)}"
cd "$root/build"
ctest --output-on-failure --timeout 1200
