#!/usr/bin/env bash
# The built orvacfg on a settings file it cannot read: a message box at
# start, then the dialog; OK shows the message again and keeps the dialog
# open; Esc ends it; the file is byte for byte as it was.
set -euo pipefail
program=${1:?path of orvacfg}

# shellcheck source=../support/script_helpers.sh
source "$(dirname "$0")/../support/script_helpers.sh"
window_named() { xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .; }
answer() {  # answer TITLE KEY: waits for the window, focuses it, presses KEY
  wait_for 60 window_named "$1" || fail "no window \"$1\""
  local win
  win=$(window_named "$1")
  await_input "$win"
  xdotool key "$2"
  wait_for 30 bash -c "! xdotool search --onlyvisible --name '^$1\$' | grep -qx $win" ||
    fail "\"$1\" stayed open after $2"
}

config=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$config"' EXIT
mkdir -p "$config/winreg"
hive=$config/winreg/HKEY_CURRENT_USER.reg
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\ORVA\Global]' \
  '"ScalingMode"=dword:0000000z' >"$hive"
cp "$hive" "$config/expected"

XDG_CONFIG_HOME=$config "$program" &
pid=$!
answer "ORVA Config settings" Return
wait_for 60 window_named "ORVA Config" || fail "no dialog after the message"
dialog=$(window_named "ORVA Config")
await_input "$dialog"
xdotool key Return
answer "ORVA Config settings" Return
kill -0 $pid 2>/dev/null || fail "orvacfg ended on OK although nothing was saved"
await_input "$dialog"
xdotool key Escape
wait_for 30 bash -c "! kill -0 $pid" || fail "orvacfg did not end on Esc"
status=0
wait $pid || status=$?
pid=
(( status == 0 )) || fail "orvacfg exited with $status"
cmp "$hive" "$config/expected" || fail "the settings file was changed"
echo "orvacfg with unreadable settings: ok"
