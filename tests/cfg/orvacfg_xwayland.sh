#!/usr/bin/env bash
# orvacfg under a Wayland compositor: it asks GDK for X11 and shows its
# dialog through Xwayland, with nothing from the toolkit on stderr.
# Run by weston-run-isolated.sh (WAYLAND_DISPLAY and DISPLAY set); headless
# weston has no seat, so no input is given.
set -euo pipefail
program=${1:?path of orvacfg}
# shellcheck source=../support/script_helpers.sh
source "$(dirname "$0")/../support/script_helpers.sh"
[[ -n ${WAYLAND_DISPLAY:-} && -n ${DISPLAY:-} ]] || fail "needs a Wayland compositor with Xwayland"

state=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$state"' EXIT
mkdir -p "$state/config"
XDG_CONFIG_HOME=$state/config "$program" 2>"$state/err" &
pid=$!
deadline=$((SECONDS + 60))
until [[ -n $(xdotool search --onlyvisible --name '^ORVA Config$' 2>/dev/null) ]]; do
  kill -0 "$pid" 2>/dev/null || { cat "$state/err" >&2; fail "orvacfg ended without a dialog"; }
  (( SECONDS < deadline )) || fail "orvacfg showed no dialog through Xwayland"
  sleep 0.1
done
win=$(xdotool search --onlyvisible --name '^ORVA Config$' | head -n 1)
info=$(xwininfo -id "$win")
width=$(sed -n 's/^ *Width: *//p' <<<"$info")
height=$(sed -n 's/^ *Height: *//p' <<<"$info")
(( width >= 405 && height >= 235 )) || fail "the dialog is only ${width}x${height}"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
if grep -E 'CRITICAL|WARNING|Gtk-|GLib-|Gdk-' "$state/err" | grep -v -i -E 'seat|pointer|keyboard'; then
  fail "orvacfg wrote the lines above to stderr"
fi
echo "orvacfg through Xwayland: ok"
