#!/bin/sh
# Makes every picture of the game from the boundary data and the SVG sources
# in tools/pictures/ (state, country and lake outlines from the npm packages
# in the lock file):
#   data/N_lrd.bmp (161 x 149) and data/N_srd.bmp (123 x 110), N = 1..50
#   data/capital4.bmp (640 x 480), the sign-in background
#   src/shell/resources/splash.png and goodbye.png
#   src/ui/resources/hand.png, src/game/resources/status_strip.png
# each also at two and three times the size for high-density screens, beside
# it as NAME@2x.png and NAME@3x.png, drawn from the same SVG;
# tools/pictures/features.json, where the state pictures' lakes and stars
# are (for the tests); and contact sheets to look at: build/picture-sheet.png
# (every state picture at 1x) and build/picture-sheet@2x.png (the pictures
# with lakes at 2x).
# The 1x bitmaps are 24-bit Windows BMPs with a BITMAPINFOHEADER; the @2x and
# @3x pictures are PNGs (RGB, or RGBA where the 1x PNG has transparency).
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

node "$pictures/draw.mjs" states "$tmp/svg"
node "$pictures/draw.mjs" backgrounds "$tmp/svg"
cp "$pictures/hand.svg" "$pictures/status_strip.svg" "$tmp/svg/"
cp "$tmp/svg/features.json" "$pictures/features.json"

# The @2x and @3x pictures: the same SVG at that zoom, so the same shapes,
# colours and line widths, drawn sharp for the larger grid. No time stamps,
# so that the same sources give the same bytes.
at_scales() { # name (in $tmp/svg), 1x path without extension, alpha|opaque
  for z in 2 3; do
    rsvg-convert -z "$z" -o "$tmp/$1@${z}x.png" "$tmp/svg/$1.svg"
    if [ "$3" = opaque ]; then
      convert "$tmp/$1@${z}x.png" -alpha off -strip -define png:exclude-chunks=date,time PNG24:"$2@${z}x.png"
    else
      convert "$tmp/$1@${z}x.png" -strip -define png:exclude-chunks=date,time PNG32:"$2@${z}x.png"
    fi
  done
}
to_bmp() { # name (in $tmp/svg) -> data/name.bmp, data/name@2x.png, data/name@3x.png
  rsvg-convert -o "$tmp/$1.png" "$tmp/svg/$1.svg"
  convert "$tmp/$1.png" -alpha off -type TrueColor BMP3:"data/$1.bmp"
  at_scales "$1" "data/$1" opaque
}
to_png() { # name -> path (with @2x and @3x beside it)
  mkdir -p "$(dirname "$2")"
  rsvg-convert -o "$2" "$tmp/svg/$1.svg"
  at_scales "$1" "${2%.png}" "$3"
}

mkdir -p data build
n=1
while [ "$n" -le 50 ]; do
  to_bmp "${n}_lrd"
  to_bmp "${n}_srd"
  n=$((n + 1))
done
to_bmp capital4
to_png splash src/shell/resources/splash.png opaque
to_png goodbye src/shell/resources/goodbye.png opaque
to_png hand src/ui/resources/hand.png alpha
to_png status_strip src/game/resources/status_strip.png opaque

# Contact sheet: every state, large and small, for a look by eye.
sheet=""
n=1
while [ "$n" -le 50 ]; do
  sheet="$sheet $tmp/${n}_lrd.png $tmp/${n}_srd.png"
  n=$((n + 1))
done
# shellcheck disable=SC2086
montage $sheet -tile 10x10 -geometry +4+4 -background '#8a8a8a' build/picture-sheet.png
# The states whose pictures show a lake or Hawaii's star, at 2x.
sheet=""
for n in 9 18 19 41 43 47 16 26 38 48; do
  sheet="$sheet data/${n}_lrd@2x.png data/${n}_srd@2x.png"
done
# shellcheck disable=SC2086
montage $sheet -tile 6x -geometry +8+8 -background '#8a8a8a' build/picture-sheet@2x.png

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
def scaled(path, width, height):
    base = path.rsplit(".", 1)[0]
    for z in (2, 3):
        png("%s@%dx.png" % (base, z), width * z, height * z)
pictures = [("data/%d_%s.bmp" % (n, kind), size) for n in range(1, 51)
            for kind, size in (("lrd", (161, 149)), ("srd", (123, 110)))]
pictures.append(("data/capital4.bmp", (640, 480)))
for path, size in pictures:
    bmp(os.path.join(repo, path), *size)
    scaled(os.path.join(repo, path), *size)
for path, size in [("src/shell/resources/splash.png", (536, 284)), ("src/shell/resources/goodbye.png", (480, 300)),
                   ("src/ui/resources/hand.png", (32, 32)), ("src/game/resources/status_strip.png", (780, 24))]:
    png(os.path.join(repo, path), *size)
    scaled(os.path.join(repo, path), *size)
print("101 bitmaps and 4 program pictures checked, each with its @2x and @3x;"
      " contact sheets in build/picture-sheet.png and build/picture-sheet@2x.png")
EOF
