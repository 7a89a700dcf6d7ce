#!/usr/bin/env bash
# A program whose display cannot be had, or goes away under it, ends with a
# message on stderr and an exit code of its own: no hang, no crash.
#   display_loss_test.sh PROGRAM x11|wayland
# x11: no X display at all, then an Xvfb killed while the program runs.
# wayland: a weston killed while the program runs on it natively.
set -euo pipefail
program=${1:?program}
kind=${2:?x11 or wayland}
state=$(mktemp -d)
server=
pid=
cleanup() {
  if [[ -n $pid ]]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$state"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [[ -s $state/err ]] && cat "$state/err" >&2; exit 1; }

# Waits for the program to end by itself; sets status.
status=0
ended() {
  local deadline=$((SECONDS + 30))
  while kill -0 "$pid" 2>/dev/null; do
    (( SECONDS < deadline )) || fail "$(basename "$program") still runs without its display"
    sleep 0.05
  done
  status=0
  wait "$pid" || status=$?
  pid=
}

# Waits until the server the test started is ready: READY... succeeds
# before it ends or 120 seconds pass; else says which and shows its LOG.
#   server_ready NAME LOG READY...
server_ready() {
  local name=$1 log=$2 deadline=$((SECONDS + 120))
  shift 2
  until "$@" >/dev/null 2>&1; do
    kill -0 "$server" 2>/dev/null || { cat "$log" >&2 2>/dev/null; fail "$name ended before it was ready"; }
    (( SECONDS < deadline )) || { cat "$log" >&2 2>/dev/null; fail "$name was not ready within 120 s"; }
    sleep 0.05
  done
}
# The display number is whole once its line ends.
display_named() { [[ $(wc -l <"$state/display") -ge 1 ]]; }

check_end() {  # check_end WHAT, after ended
  local what=$1
  (( status != 0 )) || fail "$(basename "$program") exited 0 $what"
  (( status <= 128 || status > 128 + 64 )) || fail "$(basename "$program") died of signal $((status - 128)) $what"
  [[ -s $state/err ]] || fail "$(basename "$program") said nothing on stderr $what (exit $status)"
  grep -qi display "$state/err" || fail "$(basename "$program") did not say the display was the reason $what"
}

export XDG_CONFIG_HOME=$state/config LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME"
unset GDK_BACKEND

if [[ $kind == x11 ]]; then
  # No display of any kind.
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>"$state/err" &
  pid=$!
  ended
  check_end "with no display"
  (( status == 1 )) || fail "$(basename "$program") exited $status, not 1, with no display"
  ! grep -q 'Unable to initialize' "$state/err" || fail "$(basename "$program") gave the toolkit's message, not its own"

  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$state/display" 2>"$state/xvfb.log" &
  server=$!
  server_ready Xvfb "$state/xvfb.log" display_named
  DISPLAY=:$(tr -d '\n' <"$state/display")
  export DISPLAY
  unset WAYLAND_DISPLAY
  server_ready Xvfb "$state/xvfb.log" xdpyinfo
  "$program" 2>"$state/err" &
  pid=$!
  until xprop -root _NET_ACTIVE_WINDOW >/dev/null 2>&1 && \
        [[ -n $(xdotool search --onlyvisible --name 'ORVA' 2>/dev/null) ]]; do
    kill -0 "$pid" 2>/dev/null || fail "$(basename "$program") ended before showing a window"
    sleep 0.05
  done
else
  export XDG_RUNTIME_DIR=$state/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --use-pixman --socket=wayland-orva --idle-time=0 \
    --log="$state/weston.log" </dev/null >/dev/null 2>&1 &
  server=$!
  export WAYLAND_DISPLAY=wayland-orva
  server_ready weston "$state/weston.log" weston-info
  unset DISPLAY
  "$program" 2>"$state/err" &
  pid=$!
  # Headless weston tells no client when a window appears: the program has
  # had its window for a good while once it has run a few seconds.
  deadline=$((SECONDS + 3))
  while (( SECONDS < deadline )); do
    kill -0 "$pid" 2>/dev/null || fail "$(basename "$program") ended on its own"
    sleep 0.1
  done
fi
kill "$server"
wait "$server" 2>/dev/null || true
server=
ended
check_end "when the display went away"
echo "$(basename "$program") without its display: ok"
