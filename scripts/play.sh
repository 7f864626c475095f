#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; options such as --windowed are passed
# on to the game. Saves (status.json, ranking.json) go to the folder you start it from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install_deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
source "$root/scripts/lib/jobs.sh"
cmake --build "$root/build" -j "${ORVANEL_JOBS:-$(default_jobs)}" --target orvanel
exec "$root/build/orvanel" "$@"
