#!/usr/bin/env bash
# Installs what is missing, builds Tallaroo (Release) and starts it in its play folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release

play="${XDG_DATA_HOME:-$HOME/.local/share}/tallaroo"
mkdir -p "$play"
# The bundled content is copied in when newer; the player's tallaroo.txt is never touched.
if [ -d "$here/data" ]; then
  find "$here/data" -maxdepth 1 -type f ! -name tallaroo.txt -exec cp -u -p {} "$play/" \;
fi
cd "$play"
exec "$here/build/release/src/tallaroo" "$@"
