#!/bin/sh
# Makes the class report's icon: the program's icon (tools/make-icons.sh) with a small bar
# chart on a white sheet in its lower right corner, so the report's menu entry tells itself
# apart at every size:
#   packaging/icons/hicolor/scalable/apps/ID.Report.svg
#   packaging/icons/hicolor/NxN/apps/ID.Report.png for N = 16, 22, 24, 32, 48, 64, 128, 256
set -eu

cd "$(dirname "$0")/.."
id=org.tallaroo.Tallaroo
icons=packaging/icons/hicolor
command -v rsvg-convert >/dev/null 2>&1 || {
  echo "make-report-icon.sh: needs rsvg-convert (librsvg2-bin)" >&2
  exit 1
}

# The sheet covers the lower right third; its bars rise left to right, the last one darkest.
badge='<g>
<rect x="132" y="128" width="116" height="120" rx="18" fill="#ffffff" stroke="#06223a" stroke-width="5"/>
<rect x="148" y="196" width="20" height="36" fill="#7a8a99"/>
<rect x="176" y="172" width="20" height="60" fill="#4a6178"/>
<rect x="204" y="146" width="20" height="86" fill="#0b3a63"/>
<rect x="144" y="232" width="88" height="5" fill="#06223a"/>
</g>'
svg="$icons/scalable/apps/$id.Report.svg"
sed '$d' "$icons/scalable/apps/$id.svg" >"$svg"
printf '%s\n</svg>\n' "$badge" >>"$svg"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/${size}x${size}/apps/$id.Report.png"
done
