#!/usr/bin/env bash
# Installs what is missing, builds Tallaroo and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-deps.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build --preset release
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$here/build/release" --output-on-failure -j "$(nproc)" "$@"
