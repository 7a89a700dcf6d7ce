#!/usr/bin/env bash
# Runs a command in an X server of its own managed by a real window manager
# (openbox): stacking, size hints and placement as on a desktop.
#   openbox-run-isolated.sh [-a] [-s "SERVER ARGS"] COMMAND...
set -euo pipefail
if [[ ${1:-} == --managed ]]; then
  shift
  state=$(mktemp -d)
  openbox --sm-disable >"$state/log" 2>&1 </dev/null &
  manager=$!
  # shellcheck disable=SC2317 # run by the trap
  cleanup() {
    kill "$manager" 2>/dev/null || true
    wait "$manager" 2>/dev/null || true
    rm -rf "$state"
  }
  trap cleanup EXIT
  # The manager announces itself on the root window once it manages.
  deadline=$((SECONDS + 30))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$manager" 2>/dev/null || (( SECONDS >= deadline )); then
      echo "openbox did not start:" >&2
      cat "$state/log" >&2
      exit 1
    fi
    sleep 0.05
  done
  status=0
  "$@" || status=$?
  exit $status
fi

server_args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -a) shift ;;
    -s) server_args=(-s "$2"); shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: $0 [-s ARGS] COMMAND..." >&2; exit 2; }
exec "$(dirname "$0")/xvfb-run-isolated.sh" "${server_args[@]}" "$0" --managed "$@"
