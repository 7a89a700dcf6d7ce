#!/usr/bin/env bash
# The built orvacfg on a prepared settings file, driven with real input:
# a click on "Video mode" and a key to choose, a click on "Change color
# depth", Enter; then the settings file holds those two changes and
# everything else as it was.
set -euo pipefail
program=${1:?path of orvacfg}

# shellcheck source=../support/script_helpers.sh
source "$(dirname "$0")/../support/script_helpers.sh"
visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort; }

config=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$config"' EXIT
mkdir -p "$config/winreg"
hive=$config/winreg/HKEY_CURRENT_USER.reg
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\ORVA\Global]' \
  '"ScalingMode"=dword:00000002' \
  '"ChangeColorDepth"=dword:00000000' \
  '"ScalingFilter"=dword:00000001' \
  '"TextureFilter"=dword:00000004' \
  '"AdjustAspectRatio"=dword:00000002' \
  '"AdjustPrimaryResolution"=dword:00000007' \
  '"ShaderFile"="C:\\shaders\\crt.glsl"' \
  '"GlobalInput"=dword:00000001' >"$hive"

XDG_CONFIG_HOME=$config "$program" &
pid=$!
window_of_dialog() { xdotool search --onlyvisible --name '^ORVA Config$' | head -n 1; }
wait_for 60 window_of_dialog || fail "orvacfg showed no dialog"
win=$(window_of_dialog)
[[ -n $win ]] || fail "orvacfg showed no dialog"
await_input "$win"

# Dialog units to screen pixels: the client area is 405 x 235 units.
# The window's absolute place from the server (xdotool counts a window
# manager's frame twice).
info=$(xwininfo -id "$win")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
at() { echo $((X + $1 * WIDTH / 405)) $((Y + $2 * HEIGHT / 235)); }

# "Video mode" (195, 24, 102 wide): the click opens its list with the
# current entry under the pointer; Down and Return take the next one.
before=$(visible_windows)
# shellcheck disable=SC2046 # at prints the two coordinates
xdotool mousemove --sync $(at 240 29) click 1
popup_open() { [[ $(visible_windows) != "$before" ]]; }
wait_for 30 popup_open || fail "the Video mode list did not open"
xdotool key Down Return
wait_for 30 bash -c "[[ \"\$(xdotool search --onlyvisible --name '.*' 2>/dev/null | sort)\" == \"$before\" ]]" ||
  fail "the Video mode list did not close"

# "Change color depth" (299, 14, 79 x 10).
# shellcheck disable=SC2046 # at prints the two coordinates
xdotool mousemove --sync $(at 305 19) click 1
xdotool key Return

wait_for 30 bash -c "! kill -0 $pid" || fail "orvacfg did not end on Enter"
status=0
wait $pid || status=$?
pid=
(( status == 0 )) || fail "orvacfg exited with $status"

# The store writes UTF-16LE with a byte-order mark and CRLF line ends.
text=$(iconv -f UTF-16 -t UTF-8 "$hive" | tr -d '\r')
expect() { grep -qxF "$1" <<<"$text" || { echo "$text" >&2; fail "the settings file lacks $1"; }; }
expect '"ScalingMode"=dword:00000003'
expect '"ChangeColorDepth"=dword:00000001'
expect '"ScalingFilter"=dword:00000001'
expect '"TextureFilter"=dword:00000004'
expect '"AdjustAspectRatio"=dword:00000002'
expect '"AdjustPrimaryResolution"=dword:00000007'
expect '"ShaderFile"="C:\\shaders\\crt.glsl"'
expect '"GlobalInput"=dword:00000001'
echo "orvacfg end to end: ok"
