#!/bin/sh
# Makes every picture of the game from the boundary data and the SVG sources
# in tools/pictures/ (state and country boundaries from the npm packages in
# the lock file, lake shores from Debian's GSHHG shorelines through GMT):
#   data/N_lrd.bmp (161 x 149) and data/N_srd.bmp (123 x 110), N = 1..50
#   data/capital4.bmp (640 x 480), the sign-in background
#   src/shell/resources/splash.png and goodbye.png
#   src/ui/resources/hand.png, src/game/resources/status_strip.png
# and a contact sheet of the state pictures, build/picture-sheet.png, to look at.
# The bitmaps are 24-bit Windows BMPs with a BITMAPINFOHEADER.
set -eu

cd "$(dirname "$0")/.."
repo=$(pwd)
pictures=tools/pictures
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A stand-in "convert" that is not ImageMagick does not count.
has_imagemagick() {
  convert -version 2>/dev/null | grep -q '^Version: ImageMagick' && command -v montage >/dev/null 2>&1
}
missing=""
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
command -v rsvg-convert >/dev/null 2>&1 || missing="$missing librsvg2-bin"
has_imagemagick || missing="$missing imagemagick"
command -v python3 >/dev/null 2>&1 || missing="$missing python3"
command -v gmt >/dev/null 2>&1 || missing="$missing gmt"
[ -f /usr/share/gmt-gshhg/binned_GSHHS_i.nc ] || missing="$missing gmt-gshhg-low"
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

# The lakes of North America of 300 square kilometres and more (level 2) and
# the islands in them (level 3), at GSHHG's intermediate resolution.
# (In $tmp, where GMT leaves its gmt.history.)
(cd "$tmp" && gmt coast -R-180/-50/10/75 -Di -A300/2/3 -W -M) | python3 "$pictures/lakes.py" >"$tmp/lakes.json"

node "$pictures/draw.mjs" states "$tmp/svg" "$tmp/lakes.json"
node "$pictures/draw.mjs" backgrounds "$tmp/svg"
cp "$pictures/hand.svg" "$pictures/status_strip.svg" "$tmp/svg/"

to_bmp() { # name (in $tmp/svg) -> data/name.bmp
  rsvg-convert -o "$tmp/$1.png" "$tmp/svg/$1.svg"
  convert "$tmp/$1.png" -alpha off -type TrueColor BMP3:"data/$1.bmp"
}
to_png() { # name -> path
  mkdir -p "$(dirname "$2")"
  rsvg-convert -o "$2" "$tmp/svg/$1.svg"
}

mkdir -p data build
n=1
while [ "$n" -le 50 ]; do
  to_bmp "${n}_lrd"
  to_bmp "${n}_srd"
  n=$((n + 1))
done
to_bmp capital4
to_png splash src/shell/resources/splash.png
to_png goodbye src/shell/resources/goodbye.png
to_png hand src/ui/resources/hand.png
to_png status_strip src/game/resources/status_strip.png

# Contact sheet: every state, large and small, for a look by eye.
sheet=""
n=1
while [ "$n" -le 50 ]; do
  sheet="$sheet $tmp/${n}_lrd.png $tmp/${n}_srd.png"
  n=$((n + 1))
done
# shellcheck disable=SC2086
montage $sheet -tile 10x10 -geometry +4+4 -background '#8a8a8a' build/picture-sheet.png

python3 - "$repo" <<'EOF'
import struct, sys, os
repo = sys.argv[1]
def bmp(path, width, height):
    with open(path, "rb") as f:
        head = f.read(54)
    magic, size, _, offset, info, w, h, planes, bits, compression = struct.unpack("<2sIIIIiiHHI", head[:34])
    row = (width * 3 + 3) // 4 * 4
    ok = (magic == b"BM" and info == 40 and (w, abs(h)) == (width, height) and bits == 24 and compression == 0
          and size == os.path.getsize(path) == offset + row * height)
    if not ok:
        raise SystemExit("bad bitmap: %s" % path)
def png(path, width, height):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (width, height):
        raise SystemExit("bad picture: %s" % path)
for n in range(1, 51):
    bmp(os.path.join(repo, "data", "%d_lrd.bmp" % n), 161, 149)
    bmp(os.path.join(repo, "data", "%d_srd.bmp" % n), 123, 110)
bmp(os.path.join(repo, "data", "capital4.bmp"), 640, 480)
png(os.path.join(repo, "src/shell/resources/splash.png"), 536, 284)
png(os.path.join(repo, "src/shell/resources/goodbye.png"), 480, 300)
png(os.path.join(repo, "src/ui/resources/hand.png"), 32, 32)
png(os.path.join(repo, "src/game/resources/status_strip.png"), 780, 24)
print("101 bitmaps and 4 program pictures checked; contact sheet in build/picture-sheet.png")
EOF
