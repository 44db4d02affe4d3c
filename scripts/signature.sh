#!/usr/bin/env bash
# Prints the behaviour signature: one hash of every view state, sound, record and summary of a
# fixed set of seeded games, IQ tests and study runs (tests/signature/). A change that claims
# to change no behaviour gives the same last line before and after; put it in the commit
# message. Usage: scripts/signature.sh [preset], default release.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
preset="${1:-release}"
if [ ! -f "$here/build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" -S "$here" >/dev/null
fi
cmake --build --preset "$preset" --target tallaroo_signature >/dev/null
"$here/build/$preset/tests/signature/tallaroo_signature"
