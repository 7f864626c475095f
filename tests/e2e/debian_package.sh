#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes it with its dependencies from dpkg-shlibdeps; its
# contents and control fields are as they should be; lintian finds no error; it installs with
# dpkg -i on this machine, its menu entry and metadata validate where they were installed, and
# the game started as the menu entry starts it reaches the title under Xvfb. The package is
# removed again at the end. Installing needs root (CI runs as root): otherwise the test is
# skipped, saying so.
# Usage: debian_package.sh BUILD_DIR   (lintian's report and screenshots in BUILD_DIR/debian_package/)
set -u
BUILD=$(cd "${1:?build directory}" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package with dpkg -i needs root (CI runs as root)"
  exit 77
fi
if grep -q '^ORVANEL_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null; then
  echo "SKIP: the package is made from the ordinary build, not a sanitizer build"
  exit 77
fi
OUT="$BUILD/debian_package"
rm -rf "$OUT" && mkdir -p "$OUT"
T=$(mktemp -d /tmp/orvanel-deb-XXXXXX)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../scripts/lib/xvfb.sh"
. "$HERE/lib/game_screen.sh"
APP_PID=""
INSTALLED=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  [ -n "$INSTALLED" ] && dpkg_locked -P orvanel >"$OUT/remove.log" 2>&1
  rm -rf "$T"
}
trap cleanup EXIT

# dpkg, waiting a while for a lock another program holds (apt on a shared machine).
dpkg_locked() {
  local i
  for i in $(seq 60); do
    dpkg "$@" >"$OUT/dpkg.out" 2>&1 && { cat "$OUT/dpkg.out"; return 0; }
    grep -qi 'lock' "$OUT/dpkg.out" || break
    sleep 2
  done
  cat "$OUT/dpkg.out"
  return 1
}

# ---- build it
(cd "$BUILD" && cpack -G DEB -B "$T/package") >"$OUT/cpack.log" 2>&1 || fail "cpack failed: $(tail -5 "$OUT/cpack.log")"
DEB=$(ls "$T"/package/orvanel_*.deb 2>/dev/null | head -n1)
[ -n "$DEB" ] || fail "cpack made no orvanel_*.deb: $(ls "$T/package")"
cp "$DEB" "$OUT/"

# ---- control fields
field() { dpkg-deb --field "$DEB" "$1"; }
VERSION=$("$BUILD/orvanel" --version | sed -n '1s/^Orvanel Version //p')
[ "$(field Package)" = orvanel ] || fail "package name $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "package version $(field Version), the game says $VERSION"
[ "$(field Section)" = games ] || fail "section $(field Section)"
DEPENDS=$(field Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libassimp5 libfreetype6; do
  printf '%s' "$DEPENDS" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" ||
    fail "$lib missing from Depends: $DEPENDS"
done

# ---- contents: everything under /usr, owned by root, nothing missing
dpkg-deb --contents "$DEB" >"$OUT/contents.txt"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$OUT/contents.txt" >/dev/null ||
  fail "files not owned by root: $(awk '$2 != "root/root"' "$OUT/contents.txt" | head -3)"
awk '{ print $6 }' "$OUT/contents.txt" | grep -v -e '^\./$' -e '^\./usr/' && fail "files outside /usr"
for f in usr/games/orvanel usr/games/orvanel-launcher usr/share/orvanel/images/title.png usr/share/orvanel/LICENSE.TXT \
  usr/share/orvanel/sounds/ usr/share/orvanel/models/field.glb usr/share/applications/orvanel.desktop \
  usr/share/metainfo/io.github.orvanel.orvanel.metainfo.xml usr/share/man/man6/orvanel.6.gz \
  usr/share/doc/orvanel/copyright usr/share/doc/orvanel/changelog.gz usr/share/lintian/overrides/orvanel; do
  grep -qF " ./$f" "$OUT/contents.txt" || fail "$f is not in the package"
done
for size in 16 32 48 64 128 256; do
  grep -qF " ./usr/share/icons/hicolor/${size}x${size}/apps/orvanel.png" "$OUT/contents.txt" || fail "no ${size}px icon"
done

# ---- lintian: no error; the rest is reported
lintian --info --display-level '>=pedantic' "$DEB" >"$OUT/lintian.txt" 2>&1
grep -E '^E: ' "$OUT/lintian.txt" && fail "lintian reports errors (see $OUT/lintian.txt)"
echo "lintian: $(grep -c '^W: ' "$OUT/lintian.txt") warnings, $(grep -c '^I: ' "$OUT/lintian.txt") infos"
grep -E '^W: ' "$OUT/lintian.txt"

# ---- install it on this machine
INSTALLED=yes
dpkg_locked -i "$DEB" >"$OUT/install.log" 2>&1 || fail "dpkg -i failed: $(tail -5 "$OUT/install.log")"
[ -x /usr/games/orvanel ] && [ -x /usr/games/orvanel-launcher ] || fail "the programs are not in /usr/games"
desktop-file-validate /usr/share/applications/orvanel.desktop || fail "the installed menu entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/io.github.orvanel.orvanel.metainfo.xml >"$OUT/appstream.txt" 2>&1 ||
  fail "the installed AppStream metadata is not valid: $(cat "$OUT/appstream.txt")"
ICON=$(sed -n 's/^Icon=//p' /usr/share/applications/orvanel.desktop)
[ -f "/usr/share/icons/hicolor/48x48/apps/$ICON.png" ] || fail "the menu entry's icon $ICON is not in the icon theme"

# ---- start it as the menu does: the entry's command, from the home folder, with a user's PATH
# (Debian's includes /usr/games; root's does not)
export HOME="$T/home" PATH="$PATH:/usr/games"
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$HOME"
EXEC=$(sed -n 's/^Exec=//p' /usr/share/applications/orvanel.desktop)
start_xvfb 1280x720 || fail "no display"
command -v "$EXEC" >/dev/null || fail "the menu entry's command $EXEC is not on PATH"
"$EXEC" >"$OUT/game.log" 2>&1 &
APP_PID=$!
wait_for_window "$APP_PID" "$OUT/game.log"
wait_for_blue 01_title 570 425 140 30 || fail "the installed game never showed its title (see $OUT/01_title.png)"
[ "$(readlink "/proc/$APP_PID/exe")" = /usr/games/orvanel ] || fail "the running game is $(readlink "/proc/$APP_PID/exe")"
[ "$(readlink "/proc/$APP_PID/cwd")" = "$HOME/.local/share/orvanel" ] || fail "the game runs in $(readlink "/proc/$APP_PID/cwd")"
xdotool key Escape
wait_for_exit "$APP_PID" 3 || fail "Escape did not end the game"
wait "$APP_PID"; status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"

dpkg_locked -P orvanel >"$OUT/remove.log" 2>&1 || fail "dpkg -P failed: $(tail -3 "$OUT/remove.log")"
INSTALLED=""
[ ! -e /usr/games/orvanel ] || fail "/usr/games/orvanel is still there after removal"
echo "package: $(basename "$DEB"), $(wc -l <"$OUT/contents.txt") entries, Depends: $DEPENDS; installed, started from the menu entry, removed"
