#!/usr/bin/env bash
# Checks that every C++ file of the program, its tests, benchmarks and fuzzers is formatted
# with clang-format 14 by the project's .clang-format. --fix formats them in place instead.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fix=false
case "${1:-}" in
  --fix) fix=true ;;
  "") ;;
  *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
    formatter="$candidate"
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "clang-format 14 not found: run scripts/install-deps.sh" >&2
  exit 2
fi

folders=()
for folder in src tests bench fuzz; do
  [ -d "$folder" ] && folders+=("$folder")
done
mapfile -d '' files < <(find "${folders[@]}" -type f \
  \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.h' -o -name '*.hpp' \) \
  -print0 | sort -z)

if $fix; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$formatter" -i
  echo "Formatted ${#files[@]} files."
  exit 0
fi

if ! printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$formatter" --dry-run --Werror; then
  echo "Some files are not formatted: run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
