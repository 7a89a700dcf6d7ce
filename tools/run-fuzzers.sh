#!/usr/bin/env bash
# Runs every fuzz target in a folder for a fixed time each.
set -euo pipefail
dir=${1:?folder}
seconds=${2:-20}
shopt -s nullglob
found=0
passed=0
for f in "$dir"/fuzz_*; do
  [[ -x $f ]] || continue
  found=1
  corpus=$(mktemp -d)
  echo "fuzzing $(basename "$f") for ${seconds}s"
  set +e
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  set -e
  rm -rf "$corpus"
  [[ $status -eq 0 ]] || { echo "$(basename "$f") failed" >&2; echo "fuzz: $passed passed, 1 failed"; exit 1; }
  passed=$((passed + 1))
done
[[ $found -eq 1 ]] || echo "no fuzz targets built"
echo "fuzz: $passed passed, 0 failed"
