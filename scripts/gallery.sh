#!/usr/bin/env bash
# Draws the picture galleries in a real window under a private Xvfb and saves them as PNG files
# to look at: every widget and panel with Japanese text (GuiGallery), and stages 1 and 20 with the
# ball in flight, a falling item, the shadows and the reach marker (PlayGallery). Their tests are
# left out of the suite (DISABLED_ in tests/*/*_gallery_test.cpp): they assert only that each frame
# could be drawn and saved, the pictures themselves are for human eyes.
#
#   scripts/gallery.sh [FOLDER]   writes the pictures to FOLDER (default <build>/gallery), made if
#                                 missing; pictures of an earlier run there are replaced
#   GALLERY_BUILD_DIR             build folder (default build at the repository root; configured
#                                 first if it has never been)
#   GALLERY_JOBS                  parallel compile jobs (default: one per processor, memory allowing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${GALLERY_BUILD_DIR:-$root/build}
source "$root/scripts/lib/jobs.sh"
jobs=${GALLERY_JOBS:-$(default_jobs)}
out=$(realpath -m "${1:-$build/gallery}")

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target orvanel_tests -j "$jobs"
mkdir -p "$out"

source "$root/scripts/lib/xvfb.sh"
start_xvfb 1280x720
trap stop_xvfb EXIT

# The tests read the data files from the build folder, as in the suite.
cd "$build"
log=$(mktemp)
trap 'stop_xvfb; rm -f "$log"' EXIT
ORVANEL_SCREENSHOT_DIR="$out" ./orvanel_tests --gtest_also_run_disabled_tests \
  --gtest_filter='GuiGallery.*:PlayGallery.*' | tee "$log"
# A gallery that could not open its window skips; here that is a failure.
if grep -q '^\[  SKIPPED \]' "$log"; then
  echo "a gallery was skipped: no pictures from it" >&2
  exit 1
fi
echo "pictures in $out:"
ls "$out"
