#!/usr/bin/env bash
# Runs a command in an X server of its own managed by a real window manager
# (openbox): stacking, size hints and placement as on a desktop.
#   openbox-run-isolated.sh [-a] [-s "SERVER ARGS"] COMMAND...
set -euo pipefail
# shellcheck source=server-lifetime.sh
source "$(dirname "$0")/server-lifetime.sh"
if [[ ${1:-} == --managed ]]; then
  shift
  state=$(mktemp -d)
  openbox --sm-disable >"$state/log" 2>&1 </dev/null &
  own_server $! "$state"
  # The manager announces itself on the root window once it manages.
  # shellcheck disable=SC2317 # run by await_server
  managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  await_server openbox "$state/log" managing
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
