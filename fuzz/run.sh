#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each on its seed corpus.
#   fuzz/run.sh                      every target for 15 s (the CI step: 75 s in all)
#   fuzz/run.sh --seconds 600        every target for 10 minutes
#   fuzz/run.sh --runs 1000000 history   one target for a million executions
# Corpora grow in build/fuzz/corpus/<target>; findings land in build/fuzz/findings.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
limit=(-max_total_time=15)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
known=(catalogue essay history sign_in wav)
[ ${#targets[@]} -gt 0 ] || targets=("${known[@]}")
for t in "${targets[@]}"; do
  if [[ " ${known[*]} " != *" $t "* ]]; then
    echo "fuzz: no target named $t (the targets: ${known[*]})" >&2
    exit 2
  fi
done

build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DTALLAROO_BUILD_FUZZERS=ON \
  -DTALLAROO_BUILD_TESTS=OFF -DTALLAROO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tallaroo_fuzzers

# Seeds: the bundled content, the test fixtures and a few samples of our own.
seed() {
  local target="$1"; shift
  mkdir -p "$build/seeds/$target" "$build/corpus/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$build/seeds/$target/"; done
}
seed catalogue "$here"/fuzz/seeds/catalogue/* "$here"/data/statesclu_numb.txt "$here"/tests/fixtures/*catalogue*.txt
seed history "$here"/fuzz/seeds/history/*
seed sign_in "$here"/fuzz/seeds/history/* "$here"/tests/fixtures/history_*.txt
seed wav "$here"/fuzz/seeds/wav/* "$here"/data/*.wav
# An essay seed is a paragraph and a sentence number (two 16-bit numbers) and the essay.
mkdir -p "$build/seeds/essay" "$build/corpus/essay"
n=0
for f in "$here"/data/states*.txt "$here"/tests/fixtures/*essay*.txt; do
  n=$((n + 1))
  { printf "\\x$(printf %02x $((n % 6 + 1)))\\x00\\x$(printf %02x $((n % 9 + 1)))\\x00"; cat "$f"; } \
    >"$build/seeds/essay/$(basename "$f")"
done
mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  echo "== fuzz $t"
  # Inputs up to a little past the largest seed; a longer one only runs slower.
  case "$t" in
    catalogue) max_len=4096 ;;
    essay) max_len=12000 ;;
    *) max_len=8192 ;;
  esac
  log="$build/fuzz-$t.log"
  status=0
  "$build/fuzz/tallaroo_fuzz_$t" "${limit[@]}" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$t-" "$build/corpus/$t" "$build/seeds/$t" >"$log" 2>&1 ||
    status=$?
  grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written" "$log" || true
  # A crash, a leak, a timeout or a fuzzer that could not run at all: each fails the run.
  if [ "$status" -ne 0 ] || ls "$build/findings/$t-"* >/dev/null 2>&1; then
    echo "fuzz: $t failed (exit status $status); its output is in $log, any input in $build/findings"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
