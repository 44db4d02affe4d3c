#!/usr/bin/env bash
# Installs what is missing, builds the game alone (Release) and starts it. The program built
# here finds this checkout's content and plays in ${XDG_DATA_HOME:-~/.local/share}/tallaroo,
# or in the working folder when that holds a clue catalogue of its own.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release --target tallaroo
exec "$here/build/release/src/tallaroo" "$@"
