#!/usr/bin/env bash
# Runs every benchmark in a folder, each in an X server of its own (started
# by xvfb-run-isolated.sh, so nothing else draws on it): on a 1920x1080
# screen, and the frame benchmark's 3840x2160 modes once more on a screen of
# that size. Then prints one table of all cases: frames per second from the
# median repetition, the ratio to the memory bound and the spread. Last,
# the real programs beside plain GTK peers (bench/programs/program_bench.py),
# ORVA_BENCH_PROGRAM_SECONDS a case (default 4; 0 leaves them out).
#   run-benchmarks.sh BIN_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?folder}
shift
here=$(cd "$(dirname "$0")" && pwd)
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none

shopt -s nullglob
benches=("$dir"/bench_*)
[[ ${#benches[@]} -gt 0 ]] || { echo "no benchmarks built" >&2; exit 1; }
table=$(mktemp)
trap 'rm -f "$table"' EXIT

in_server() {  # SCREEN COMMAND...
  local screen=$1
  shift
  "$here/xvfb-run-isolated.sh" -s "-screen 0 ${screen}x24" "$@"
}

for b in "${benches[@]}"; do
  [[ -x $b && -f $b ]] || continue
  case $(basename "$b") in
    bench_frame)
      ORVA_BENCH_TABLE="$table" in_server 1920x1080 "$b" "$@"
      ORVA_BENCH_TABLE="$table" in_server 3840x2160 "$b" --benchmark_filter=3840x2160 "$@" ;;
    *)
      ORVA_BENCH_TABLE="$table" in_server 1920x1080 "$b" "$@" ;;
  esac
done
echo
echo "All cases (frames per second of the median repetition; its time as a multiple of a memcpy"
echo "of the bytes the case must write; spread: slowest minus fastest repetition over the median)"
awk -F'\t' '{ if (length($1) > w) w = length($1); name[NR] = $1; fps[NR] = $2; ratio[NR] = $3;
              spread[NR] = $4; reps[NR] = $5 }
  END { printf "%-*s %14s %10s %8s %5s\n", w, "case", "frames/s", "x bound", "spread", "reps";
        for (i = 1; i <= NR; i++)
          printf "%-*s %14.1f %10.2f %7.0f%% %5d\n", w, name[i], fps[i], ratio[i], 100 * spread[i], reps[i] }' "$table"

seconds=${ORVA_BENCH_PROGRAM_SECONDS:-4}
if [[ $seconds != 0 ]]; then
  python3 "$here/../bench/programs/program_bench.py" "$dir" "$seconds"
fi
