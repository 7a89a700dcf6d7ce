#!/usr/bin/env bash
# Runs every benchmark in a folder, each in an X server of its own (started
# by xvfb-run-isolated.sh, so nothing else draws on it): on a 1920x1080
# screen, and the frame benchmark's 3840x2160 modes once more on a screen of
# that size. Their raw output goes to a log file (ORVA_BENCH_LOG, by default
# bench.log beside BIN_DIR); the screen gets one table of all cases: frames
# per second from the median repetition, the ratio to the memory bound and
# the spread. Then the real programs beside plain GTK peers
# (bench/programs/program_bench.py), ORVA_BENCH_PROGRAM_SECONDS a case
# (default 4; 0 leaves them out), and last one verdict line per target.
#   run-benchmarks.sh BIN_DIR [benchmark flags...]
set -euo pipefail
dir=${1:?folder}
shift
here=$(cd "$(dirname "$0")" && pwd)
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none

shopt -s nullglob
benches=("$dir"/bench_*)
[[ ${#benches[@]} -gt 0 ]] || { echo "no benchmarks built" >&2; exit 1; }
log=${ORVA_BENCH_LOG:-$(cd "$dir/.." && pwd)/bench.log}
: >"$log"
table=$(mktemp)
programs=$(mktemp)
trap 'rm -f "$table" "$programs"' EXIT
echo "Raw benchmark output: $log"
echo "(Debian's benchmark library says in the log that it \"was built as DEBUG\": that is the"
echo " library's own build, not this project's, which is optimised.)"

in_server() {  # SCREEN COMMAND...
  local screen=$1
  shift
  echo "== $* (screen $screen)" >>"$log"
  if ! "$here/xvfb-run-isolated.sh" -s "-screen 0 ${screen}x24" "$@" >>"$log" 2>&1; then
    echo "$(basename "$1") failed; the end of its output ($log):" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

for b in "${benches[@]}"; do
  [[ -x $b && -f $b ]] || continue
  echo "running $(basename "$b")"
  case $(basename "$b") in
    bench_frame)
      ORVA_BENCH_TABLE="$table" in_server 1920x1080 "$b" "$@"
      ORVA_BENCH_TABLE="$table" in_server 3840x2160 "$b" --benchmark_filter=3840x2160 "$@" ;;
    *)
      ORVA_BENCH_TABLE="$table" in_server 1920x1080 "$b" "$@" ;;
  esac
done
echo
echo "Off-screen cases, one line each:"
echo "  frames/s  runs of the case a second, from its median repetition"
echo "  x bound   its time over that of a plain memcpy of the bytes it must write at least (its"
echo "            memory bound, measured beside it). The bound reads every byte as it writes it;"
echo "            a case that only writes (a fill) or finds its data in the cache can take less,"
echo "            so a ratio under 1 is possible. 0: the case has no bound"
echo "  spread    slowest minus fastest repetition, over the median"
echo "  reps      repetitions measured"
awk -F'\t' '{ if (length($1) > w) w = length($1); name[NR] = $1; fps[NR] = $2; ratio[NR] = $3;
              spread[NR] = $4; reps[NR] = $5 }
  END { printf "%-*s %14s %10s %8s %5s\n", w, "case", "frames/s", "x bound", "spread", "reps";
        for (i = 1; i <= NR; i++)
          printf "%-*s %14.1f %10.2f %7.0f%% %5d\n", w, name[i], fps[i], ratio[i], 100 * spread[i], reps[i] }' "$table"

seconds=${ORVA_BENCH_PROGRAM_SECONDS:-4}
if [[ $seconds != 0 ]]; then
  ORVA_BENCH_PROGRAM_TABLE="$programs" python3 "$here/../bench/programs/program_bench.py" "$dir" "$seconds"
fi
python3 "$here/../bench/verdicts.py" "$table" "$programs"
