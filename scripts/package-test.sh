#!/usr/bin/env bash
# Builds the Debian package and checks it as a family's machine would get it: lintian finds
# no errors; apt-get installs it; --help and --version work without a display; the command of
# its desktop entry, started from /tmp under Xvfb with a fresh home, shows the splash and then
# the sign-in screen, playing in the XDG data folder with the content read where it is
# installed; apt-get removes it again and the player's score history stays, alone in the play
# folder. Installs on this machine, so it needs root (or sudo).
# Usage: scripts/package-test.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
id=org.tallaroo.Tallaroo
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

if dpkg-query -W -f='${Status}' tallaroo 2>/dev/null | grep -q "install ok installed"; then
  echo "package-test: tallaroo is installed on this machine already; remove it first" >&2
  exit 1
fi

"$here/scripts/install-deps.sh" --package
cmake --preset package -S "$here" >/dev/null
cmake --build --preset package
out="$here/build/package"
rm -f "$out"/tallaroo_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")"
deb="tallaroo_${version}_amd64.deb"
[ -f "$out/$deb" ] || { echo "package-test: $deb was not made" >&2; exit 1; }
echo "== $deb"
dpkg-deb --field "$out/$deb" Depends

echo "== lintian"
lintian --fail-on error --display-level ">=pedantic" "$out/$deb" 2>&1 | grep -v "running with root privileges"
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "package-test: lintian found errors" >&2; exit 1; }

work="$(mktemp -d)"
installed=0
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ "$installed" = 1 ]; then
    "${sudo_cmd[@]}" apt-get remove -y -q tallaroo >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== apt-get install ./$deb"
(cd "$out" && DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "./$deb" >/dev/null)
installed=1
[ "$(command -v tallaroo)" = /usr/bin/tallaroo ]

echo "== --help and --version without a display"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/tallaroo --help | head -1 | grep -qx "Usage: tallaroo \[options\]"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/tallaroo --version | head -1 | grep -qx "tallaroo $version"

echo "== validators on the installed files"
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"

echo "== the desktop entry's command, from /tmp, under Xvfb"
command_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# Xvfb picks a free display and writes its number once it takes connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 display <"$work/display" || { echo "package-test: Xvfb did not start" >&2; exit 1; }

mkfifo "$work/screens"
(
  cd /tmp
  # shellcheck disable=SC2086
  exec env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY=":$display" $command_line --report-screens >"$work/screens" 2>"$work/program.log"
) &
game_pid=$!
exec {screens_fd}<"$work/screens"
expect_screen() { # name, window search
  local line
  if ! read -r -t 60 -u "$screens_fd" line || [ "$line" != "$1" ]; then
    echo "package-test: expected the screen $1, got '${line:-nothing}'" >&2
    cat "$work/program.log" >&2
    exit 1
  fi
  DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible "${@:2}" >/dev/null
  echo "   $1 shown"
}
expect_screen startup_form --classname tallaroo
expect_screen name_form --name '^Tallaroo$'
# The toolkit may set the icon just after the window maps: watch the property until it shows.
window="$(DISPLAY=":$display" xdotool search --onlyvisible --name '^Tallaroo$' | head -1)"
coproc spy { DISPLAY=":$display" exec xprop -spy -id "$window" _NET_WM_ICON; }
icon=0
while read -r -t 10 -u "${spy[0]}" line; do
  case "$line" in *"Icon ("*) icon=1; break ;; esac
done
kill "$spy_PID" 2>/dev/null || true
[ "$icon" = 1 ] || { echo "package-test: the sign-in window has no icon" >&2; exit 1; }
echo "   with the program's icon"
if command -v import >/dev/null 2>&1 && convert -version 2>/dev/null | grep -q ImageMagick; then
  DISPLAY=":$display" import -window root "$out/package-test-sign-in.png" && echo "   screenshot: $out/package-test-sign-in.png"
fi
play="$work/home/.local/share/tallaroo"
[ -f "$play/tallaroo.txt" ] && [ ! -L "$play/tallaroo.txt" ]
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
exec {screens_fd}<&-
echo "   played in $play"

echo "== the class report's menu entry, and its CSV without a display"
desktop-file-validate "/usr/share/applications/$id.Report.desktop"
[ "$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.Report.desktop")" = "tallaroo --report" ]
[ -f "/usr/share/icons/hicolor/48x48/apps/$id.Report.png" ]
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  /usr/bin/tallaroo --report --output "$work/class.csv"
head -1 "$work/class.csv" | tr -d '\r' |
  grep -qx 'pupil,level,subject,games,first_played,last_played,best,average_last_10,rank'
echo "   class.csv written"

echo "== apt-get remove tallaroo"
"${sudo_cmd[@]}" apt-get remove -y -q tallaroo >/dev/null
installed=0
[ ! -e /usr/bin/tallaroo ] && [ ! -e /usr/share/tallaroo ]
[ -f "$play/tallaroo.txt" ]
# Nothing of the content was linked or copied in: the history is all that is left.
left="$(ls -A "$play")"
if [ "$left" != tallaroo.txt ]; then
  echo "package-test: the play folder holds more than the history after the uninstall:" >&2
  ls -lA "$play" >&2
  exit 1
fi
echo "   $play holds only tallaroo.txt"
echo "package-test: passed"
