#!/usr/bin/env bash
# Runs a command under a headless Wayland compositor of its own (weston, with
# Xwayland for X11 clients), like xvfb-run-isolated.sh does for X.
#   weston-run-isolated.sh [--size WxH] [--scale N] COMMAND...
# The command gets WAYLAND_DISPLAY, DISPLAY (the Xwayland server) and an
# XDG_RUNTIME_DIR of its own. weston has no seat here: no keyboard or pointer.
set -euo pipefail
# shellcheck source=server-lifetime.sh
source "$(dirname "$0")/server-lifetime.sh"
size=1280x1024
scale=1
while [[ $# -gt 0 ]]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[[ $# -gt 0 ]] || { echo "usage: $0 [--size WxH] [--scale N] COMMAND..." >&2; exit 2; }

runtime=$(mktemp -d)
chmod 0700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=wayland-orva
weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
  --scale="$scale" --socket="$socket" --xwayland --debug --idle-time=0 \
  --log="$runtime/weston.log" </dev/null >/dev/null 2>&1 &
own_server $! "$runtime"

# Xwayland starts on the first X client; weston names its display once it
# listens for one.
display=
# shellcheck disable=SC2317 # run by await_server
listening() {
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" 2>/dev/null | head -n 1 || true)
  [[ -S $runtime/$socket && -n $display ]] && WAYLAND_DISPLAY=$socket weston-info >/dev/null 2>&1
}
await_server weston "$runtime/weston.log" listening
export WAYLAND_DISPLAY=$socket DISPLAY=$display ORVA_TEST_SCREEN=$size
unset GDK_BACKEND

status=0
"$@" || status=$?
exit $status
