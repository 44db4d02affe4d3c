#!/usr/bin/env bash
# Times the real program from process start to its splash screen mapped under Xvfb
# (800 x 600, 96 dpi), and its peak memory then. Usage: bench/startup.sh [runs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20}"
binary="$here/build/release/src/tallaroo"
[ -x "$binary" ] || { echo "Build first: cmake --build --preset release" >&2; exit 1; }
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/map_time" "$here/bench/startup/map_time.c" -lX11
cp "$here"/data/* "$work/" 2>/dev/null || true
display=":$(( (RANDOM % 400) + 100 ))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$work/map_time" "$binary" >/dev/null  # the first, cold run warms the caches
for _ in $(seq "$runs"); do "$work/map_time" "$binary"; done | sort -n | awk '
  { ms[NR] = $1; rss[NR] = $2 }
  END {
    med = ms[int((NR + 1) / 2)]; max_rss = 0
    for (i = 1; i <= NR; i++) if (rss[i] > max_rss) max_rss = rss[i]
    printf "start to splash mapped (warm, %d runs): median %.1f ms, min %.1f ms, max %.1f ms\n", NR, med, ms[1], ms[NR]
    printf "peak RSS at the splash: %.1f MB\n", max_rss / 1024
  }'
