#!/bin/sh
# Makes the program's icon from the boundary data (tools/pictures/icon.mjs):
#   packaging/icons/hicolor/scalable/apps/ID.svg
#   packaging/icons/hicolor/NxN/apps/ID.png for N = 16, 22, 24, 32, 48, 64, 128, 256
# each PNG drawn for its own size, and a sheet of them all, build/icon-sheet.png, to look at.
set -eu

cd "$(dirname "$0")/.."
id=org.tallaroo.Tallaroo
pictures=tools/pictures
icons=packaging/icons/hicolor
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

has_imagemagick() {
  convert -version 2>/dev/null | grep -q '^Version: ImageMagick' && command -v montage >/dev/null 2>&1
}
missing=""
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
command -v rsvg-convert >/dev/null 2>&1 || missing="$missing librsvg2-bin"
has_imagemagick || missing="$missing imagemagick"
if [ -n "$missing" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
fi

# The packages exactly as the lock file records them.
if ! (cd "$pictures" && npm ls --depth=0 >/dev/null 2>&1); then
  (cd "$pictures" && npm ci --no-audit --no-fund --loglevel=error)
fi

node "$pictures/icon.mjs" "$tmp"
mkdir -p "$icons/scalable/apps" build
cp "$tmp/icon.svg" "$icons/scalable/apps/$id.svg"
sheet=""
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "$icons/${size}x${size}/apps/$id.png" "$tmp/icon-$size.svg"
  sheet="$sheet $icons/${size}x${size}/apps/$id.png"
done
# shellcheck disable=SC2086
montage $sheet -tile 8x1 -geometry +6+6 -gravity south -background '#dddddd' "$tmp/light.png"
# shellcheck disable=SC2086
montage $sheet -tile 8x1 -geometry +6+6 -gravity south -background '#2b2b2b' "$tmp/dark.png"
convert "$tmp/light.png" "$tmp/dark.png" -append build/icon-sheet.png
echo "Icons in $icons; sheet in build/icon-sheet.png"
