#!/usr/bin/env bash
# Times the real program from process start to its splash screen mapped under Xvfb
# (800 x 600, 96 dpi), beside a bare Qt window (bench/startup/bare_window.cpp) started the same
# way, and the bare window again measuring one text before it shows (the font check the game
# makes before its first window loads the font database); the runs are interleaved so that all
# meet the same machine. Prints the medians, the game's ratio to each, the game's time to its
# splash's first frame drawn (its --report-screens line, printed once that frame is drawn) and
# its peak memory at the splash.
# Usage: bench/startup.sh [runs]; TALLAROO_BINARY times another build of the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20}"
binary="${TALLAROO_BINARY:-$here/build/release/src/tallaroo}"
bare="$here/build/release/bench/tallaroo_bare_window"
for program in "$binary" "$bare"; do
  [ -x "$program" ] || { echo "Build first: cmake --build --preset release" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/map_time" "$here/bench/startup/map_time.c" -lX11
cp "$here"/data/* "$work/" 2>/dev/null || true
display=":$(( (RANDOM % 400) + 100 ))"
# -noreset: a server that resets when its last client leaves refuses the next one for a while.
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

cd "$work"
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The first, cold runs warm the caches.
"$work/map_time" -l "$binary" --report-screens >/dev/null
"$work/map_time" "$bare" >/dev/null
"$work/map_time" "$bare" --measure-text >/dev/null
# A run whose window never came up prints nothing and is left out.
for _ in $(seq "$runs"); do
  game_run="$("$work/map_time" -l "$binary" --report-screens || true)"
  bare_run="$("$work/map_time" "$bare" || true)"
  text_run="$("$work/map_time" "$bare" --measure-text || true)"
  [ -n "$game_run" ] && echo "game $game_run" && echo "drawn ${game_run##* }"
  [ -n "$bare_run" ] && echo "bare $bare_run"
  [ -n "$text_run" ] && echo "text $text_run"
done | sort -k2,2n | awk '
  function median(list, n) { return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2 }
  $1 == "game" { game[++g] = $2; if ($3 > rss) rss = $3 }
  $1 == "drawn" { drawn[++d] = $2 }
  $1 == "bare" { bare[++b] = $2 }
  $1 == "text" { text[++t] = $2 }
  END {
    gm = median(game, g); bm = median(bare, b); tm = median(text, t)
    dm = median(drawn, d)
    printf "start to window mapped (warm, %d runs each, interleaved):\n", g
    printf "  tallaroo splash: median %.1f ms, min %.1f ms, max %.1f ms\n", gm, game[1], game[g]
    printf "  bare Qt window:  median %.1f ms, min %.1f ms, max %.1f ms\n", bm, bare[1], bare[b]
    printf "  bare, text measured: median %.1f ms, min %.1f ms, max %.1f ms\n", tm, text[1], text[t]
    printf "  ratio: %.2f x the bare window, %.2f x the bare window that measures a text\n", gm / bm, gm / tm
    printf "tallaroo splash first drawn: median %.1f ms\n", dm
    printf "peak RSS at the splash, first frame drawn: %.1f MB\n", rss / 1024
  }'
