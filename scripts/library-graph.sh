#!/usr/bin/env bash
# Prints the graph of Tallaroo's own libraries, as CMake sees it, as a Mermaid block.
#   scripts/library-graph.sh                   print the block
#   scripts/library-graph.sh --check FILE      fail, showing the difference, unless FILE holds it
#   scripts/library-graph.sh --write FILE      put the block into FILE
# FILE marks the block's place with the lines <!-- library-graph:begin --> and
# <!-- library-graph:end -->. An arrow runs from a library to one it links; an arrow implied by
# a longer path is left out. Libraries that link Qt, directly or not, are drawn as Qt's.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

mode=print
file=""
case "${1:-}" in
  --check | --write)
    mode="${1#--}"
    file="${2:?usage: $0 [--check FILE | --write FILE]}"
    ;;
  "") ;;
  *) echo "usage: $0 [--check FILE | --write FILE]" >&2; exit 2 ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A configure of its own (a few seconds), so no build folder is touched.
cat >"$work/CMakeGraphVizOptions.cmake" <<'EOF'
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
EOF
cmake -S "$here" -B "$work" -G Ninja -DTALLAROO_BUILD_TESTS=OFF -DTALLAROO_BUILD_BENCH=OFF \
  -DTALLAROO_BUILD_FUZZERS=OFF --graphviz="$work/graph.dot" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; exit 1; }

python3 - "$work/graph.dot" >"$work/block.md" <<'EOF'
import re
import sys

edges = {}
for line in open(sys.argv[1], encoding="utf-8"):
    found = re.search(r"// (\S+) -> (\S+)$", line.strip())
    if found:
        edges.setdefault(found.group(1), set()).add(found.group(2))

def own(name):
    return name == "tallaroo" or name.startswith("tallaroo_")

def short(name):
    return name[len("tallaroo_"):] if name.startswith("tallaroo_") else name

# Qt's tools (moc, rcc) are build steps, not libraries the code links.
qt_libraries = {"Qt6::Core", "Qt6::Gui", "Qt6::Widgets", "Qt6::Multimedia", "Qt6::PrintSupport",
                "Qt6::Network", "Qt6::Test"}
nodes = sorted({n for n in edges if own(n)} | {t for ts in edges.values() for t in ts if own(t)})
links = {n: {t for t in edges.get(n, ()) if own(t)} for n in nodes}

def reach(start):
    seen, todo = set(), list(links[start])
    while todo:
        n = todo.pop()
        if n not in seen:
            seen.add(n)
            todo.extend(links[n])
    return seen

below = {n: reach(n) for n in nodes}
uses_qt = {n for n in nodes
           if any(t in qt_libraries for m in {n} | below[n] for t in edges.get(m, ()))}

print("```mermaid")
print("flowchart TD")
for n in nodes:
    direct = sorted(t for t in links[n]
                    if not any(t in below[other] for other in links[n] if other != t))
    if not direct:
        print(f"  {short(n)}")
    for t in direct:
        print(f"  {short(n)} --> {short(t)}")
print("  classDef qt fill:#e4ecfa,stroke:#44649c")
print("  class " + ",".join(short(n) for n in nodes if n in uses_qt) + " qt")
print("```")
EOF

begin="<!-- library-graph:begin -->"
end="<!-- library-graph:end -->"
case "$mode" in
  print) cat "$work/block.md" ;;
  check | write)
    [ -f "$file" ] || { echo "$file: no such file" >&2; exit 2; }
    grep -qxF "$begin" "$file" && grep -qxF "$end" "$file" ||
      { echo "$file: no $begin ... $end lines" >&2; exit 2; }
    awk -v b="$begin" -v e="$end" -v block="$work/block.md" '
      $0 == b { print; while ((getline l < block) > 0) print l; skip = 1; next }
      $0 == e { skip = 0 }
      !skip { print }' "$file" >"$work/updated"
    if [ "$mode" = write ]; then
      cp "$work/updated" "$file"
    elif ! diff -u --label "$file" --label "the build's library graph" "$file" "$work/updated"; then
      echo "The library graph in $file is out of date: run scripts/library-graph.sh --write $file" >&2
      exit 1
    fi
    ;;
esac
