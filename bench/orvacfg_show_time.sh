#!/usr/bin/env bash
# How long orvacfg takes to show its dialog with an empty hive and with one
# of 20,000 values: the median of several starts, each until the window is
# mapped, in an X server of its own.
#   orvacfg_show_time.sh ORVACFG [RUNS]
set -euo pipefail
program=${1:?orvacfg}
runs=${2:-5}
if [[ -z "${ORVA_SHOW_TIME_SERVER:-}" ]]; then
  export ORVA_SHOW_TIME_SERVER=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_hive() {  # folder values
  mkdir -p "$1/winreg"
  [[ $2 -gt 0 ]] || return 0
  {
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Other]\n'
    for ((i = 0; i < $2; i++)); do printf '"Setting%d"="some stored text %d"\n' "$i" "$i"; done
    printf '\n'
  } > "$1/winreg/HKEY_CURRENT_USER.reg"
}

show_time() {  # folder -> seconds, median of the runs
  local times=()
  for ((r = 0; r < runs; r++)); do
    local start end pid
    start=$(date +%s.%N)
    XDG_CONFIG_HOME=$1 "$program" & pid=$!
    xdotool search --sync --onlyvisible --name '^ORVA Config$' > /dev/null
    end=$(date +%s.%N)
    kill "$pid"; wait "$pid" 2> /dev/null || true
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

make_hive "$work/empty" 0
make_hive "$work/large" 20000
empty=$(show_time "$work/empty")
large=$(show_time "$work/large")
printf 'orvacfg shows its dialog: empty hive %.3f s, 20,000 values (%d KB) %.3f s, ratio %.2f\n' \
  "$empty" "$(( $(stat -c %s "$work/large/winreg/HKEY_CURRENT_USER.reg") / 1024 ))" "$large" \
  "$(echo "$large / $empty" | bc -l)"
