#!/usr/bin/env bash
# Drives the real screens on the bundled content into the states worth looking at and
# saves a PNG of each. Usage: scripts/screenshots.sh [output folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/build/screenshots}"
"$here/scripts/install-deps.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
found=0
for tour in "$here"/build/release/tests/tour/tallaroo_tour_*; do
  [ -x "$tour" ] || continue
  found=1
  "$tour" "$here/data" "$out"
done
[ "$found" = 1 ] || { echo "No screenshot tour was built." >&2; exit 1; }
# The same tours with every window at twice its size (on a 4K screen, where that fits),
# then full screen on a full HD one.
for display in zoom2x:3840x2160 fullscreen:1920x1080; do
  for tour in "$here"/build/release/tests/tour/tallaroo_tour_*; do
    [ -x "$tour" ] || continue
    QT_QPA_PLATFORM="offscreen:configfile=$here/tests/fixtures/screen_${display#*:}.json" \
      TALLAROO_TOUR_DISPLAY="${display%%:*}" "$tour" "$here/data" "$out"
  done
done
echo "Screenshots are in $out"
