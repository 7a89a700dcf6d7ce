#!/usr/bin/env bash
# Runs every benchmark in a folder in an X server of its own with a
# 1920x1080 screen (the largest mode measured must fit it), then prints one
# table of all cases: frames per second and the ratio to the memory bound.
#   run-benchmarks.sh BIN_DIR [benchmark flags...]
# With ORVA_BENCH_NO_SERVER=1 the caller's display is used as it is.
set -euo pipefail
dir=${1:?folder}
shift
if [[ "${ORVA_BENCH_NO_SERVER:-}" != 1 ]]; then
  export ORVA_BENCH_NO_SERVER=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$dir" "$@"
fi

shopt -s nullglob
benches=("$dir"/bench_*)
[[ ${#benches[@]} -gt 0 ]] || { echo "no benchmarks built" >&2; exit 1; }
table=$(mktemp)
trap 'rm -f "$table"' EXIT
for b in "${benches[@]}"; do
  ORVA_BENCH_TABLE="$table" "$b" "$@"
done
echo
echo "All cases (frames per second; time as a multiple of a memcpy of the bytes the case must write)"
awk -F'\t' '{ if (length($1) > w) w = length($1); name[NR] = $1; fps[NR] = $2; ratio[NR] = $3 }
  END { printf "%-*s %14s %10s\n", w, "case", "frames/s", "x bound";
        for (i = 1; i <= NR; i++) printf "%-*s %14.1f %10.2f\n", w, name[i], fps[i], ratio[i] }' "$table"
