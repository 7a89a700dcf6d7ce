#!/usr/bin/env bash
# Runs every benchmark in a folder.
set -euo pipefail
dir=${1:?folder}
shopt -s nullglob
found=0
for b in "$dir"/bench_*; do
  found=1
  "$b"
done
[[ $found -eq 1 ]] || { echo "no benchmarks built" >&2; exit 1; }
