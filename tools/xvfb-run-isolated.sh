#!/usr/bin/env bash
# Runs a command in an X server of its own, like `xvfb-run -a -s ARGS`, but
# lets Xvfb pick the display number itself (-displayfd), so servers started
# side by side never race for one number.
#   xvfb-run-isolated.sh [-a] [-s "SERVER ARGS"] COMMAND...
set -euo pipefail
# shellcheck source=server-lifetime.sh
source "$(dirname "$0")/server-lifetime.sh"
server_args="-screen 0 1280x1024x24"
while [[ $# -gt 0 ]]; do
  case $1 in
    -a) shift ;;
    -s) server_args=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: $0 [-s ARGS] COMMAND..." >&2; exit 2; }

state=$(mktemp -d)
# -noreset: by default the server resets when its last client leaves, and a
# client that connects during the reset is refused ("cannot open display").
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$state/display" 2>"$state/log" &
own_server $! "$state"
# The number is whole once its line ends: a partial read would name another
# display.
# shellcheck disable=SC2317 # run by await_server
display_named() { [[ $(wc -l 2>/dev/null <"$state/display") -ge 1 ]]; }
await_server Xvfb "$state/log" display_named
display=$(tr -d '\n' < "$state/display")
export DISPLAY=:$display
# X servers of our own: a developer's Wayland session stays out of them.
unset WAYLAND_DISPLAY
await_server Xvfb "$state/log" x_server_answers
# Where to look, e.g. `import -display :N -window root shot.png`.
echo "xvfb-run-isolated.sh: the command runs on DISPLAY=:$display" >&2

status=0
"$@" || status=$?
exit $status
