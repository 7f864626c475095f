#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests, the benchmarks and the Debian
# package (dpkg-shlibdeps, lintian and the desktop file and AppStream validators) need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  libx11-dev libassimp-dev libfreetype-dev libstb-dev nlohmann-json3-dev libmp3lame-dev
  fonts-migmix libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xfonts-base xdotool x11-apps imagemagick libgl1-mesa-dri mesa-utils sox libsox-fmt-mp3
  dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
