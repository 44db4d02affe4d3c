#!/usr/bin/env bash
# Times ./run.sh on a fresh clone: from its start to the first window of the game mapped under
# Xvfb (800 x 600), the build included. Usage: bench/fresh-run.sh [repository [revision]]
# (default: this checkout's repository and its current branch). Debian packages that
# scripts/install-deps.sh would install are expected to be there already. FRESH_RUN_CPUS
# (say 0,1) pins ./run.sh alone to those processors: pinning this script would put the
# watching for the window on the same processors as the build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repo="${1:-$here}"
revision="${2:-$(git -C "$here" rev-parse --abbrev-ref HEAD)}"
work="$(mktemp -d)"
cleanup() {
  [ -n "${game_pid:-}" ] && kill -- "-$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

git clone -q "$repo" "$work/clone"
git -C "$work/clone" checkout -q "$revision"
display=":$(( (RANDOM % 400) + 100 ))"
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
start=$(date +%s.%N)
(
  cd "$work/clone"
  export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
  export DISPLAY="$display" QT_QPA_PLATFORM=xcb
  if [ -n "${FRESH_RUN_CPUS:-}" ]; then
    exec setsid taskset -c "$FRESH_RUN_CPUS" ./run.sh >"$work/run.log" 2>&1
  fi
  exec setsid ./run.sh >"$work/run.log" 2>&1
) &
game_pid=$!
while kill -0 "$game_pid" 2>/dev/null; do
  if DISPLAY="$display" xdotool search --onlyvisible --class --classname tallaroo >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done 2>/dev/null
end=$(date +%s.%N)
if ! kill -0 "$game_pid" 2>/dev/null; then
  echo "./run.sh ended before a window was mapped:" >&2
  tail -20 "$work/run.log" >&2
  exit 1
fi
awk -v s="$start" -v e="$end" 'BEGIN { printf "./run.sh on a fresh clone to the first window: %.1f s\n", e - s }'
