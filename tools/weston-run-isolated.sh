#!/usr/bin/env bash
# Runs a command under a headless Wayland compositor of its own (weston, with
# Xwayland for X11 clients), like xvfb-run-isolated.sh does for X.
#   weston-run-isolated.sh [--size WxH] [--scale N] COMMAND...
# The command gets WAYLAND_DISPLAY, DISPLAY (the Xwayland server) and an
# XDG_RUNTIME_DIR of its own. weston has no seat here: no keyboard or pointer.
set -euo pipefail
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
compositor=$!
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  kill "$compositor" 2>/dev/null || true
  wait "$compositor" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xwayland starts on the first X client; weston names its display once it
# listens for one.
deadline=$((SECONDS + 30))
display=
until [[ -S $runtime/$socket && -n $display ]]; do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" 2>/dev/null | head -n 1 || true)
  if ! kill -0 "$compositor" 2>/dev/null || (( SECONDS >= deadline )); then
    echo "weston did not start:" >&2
    cat "$runtime/weston.log" >&2 2>/dev/null || true
    exit 1
  fi
  sleep 0.05
done
export WAYLAND_DISPLAY=$socket DISPLAY=$display ORVA_TEST_SCREEN=$size
unset GDK_BACKEND

status=0
"$@" || status=$?
exit $status
