#!/usr/bin/env bash
# Builds the sound demo into <build dir>/sounddemo (default: build). Not part of the normal build.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build}"
mkdir -p "$out"
g++ -std=c++20 -O2 -g -Wall -Wextra -I"$root/tools/assetgen" -o "$out/sounddemo" \
  "$root/tools/sounddemo/main.cpp" "$root"/tools/assetgen/sound_*.cpp -lmp3lame -pthread
