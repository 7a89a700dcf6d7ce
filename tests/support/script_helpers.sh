# Sourced by the test scripts that drive a built program: a failure message
# that ends the test, and waiting for a condition with a deadline.
# shellcheck shell=bash

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}

# Input for a window goes through XTEST (`xdotool key` without --window) to
# whatever has the focus, so a window must be ready before the first key:
# mapped, its first frame drawn, and focused.
#   await_input WINDOW [SECONDS]
await_input() {
  local win=$1 seconds=${2:-60}
  wait_for "$seconds" window_viewable "$win" || fail "window $win was never mapped"
  wait_for "$seconds" window_drawn "$win" || fail "window $win never drew its first frame"
  wait_for "$seconds" focus_window "$win" || fail "window $win never took the focus"
}

window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Drawn: the window's pixels on the server hold more than its background.
window_drawn() {
  local colours
  colours=$(import -window "$1" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null) || return 1
  (( colours > 4 ))
}

# A window manager gives the focus by activating a window (and says so in
# _NET_ACTIVE_WINDOW); a bare X server has no such property and takes the
# focus directly.
focus_window() {
  local win=$1
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || return 1
    [[ $(xdotool getactivewindow 2>/dev/null) == "$win" ]]
  else
    timeout 10 xdotool windowfocus --sync "$win" >/dev/null 2>&1 || return 1
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$win" ]]
  fi
}
