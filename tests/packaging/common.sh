# Shared steps of the installation tests. Sourced.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}

window_of() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
has_window() { [[ -n $(window_of "$1") ]]; }

# start_and_check PROGRAM: the main dialog appears, the program ends cleanly
# on its keyboard default, and for orvacfg the settings land in the hive.
check_orvatest() {
  local program=$1 libdir=$2
  "$program" & local pid=$!
  wait_for 60 has_window "ORVA Test App" || { kill $pid; fail "$program showed no main dialog"; }
  if [[ -n $libdir ]]; then
    grep -q "$libdir/libddraw.so" /proc/$pid/maps || { kill $pid; fail "$program did not load $libdir/libddraw.so"; }
  fi
  "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$(window_of "ORVA Test App")"
  wait_for 30 bash -c "! kill -0 $pid" || { kill $pid; fail "$program did not end when its dialog closed"; }
  wait $pid || true
}

check_orvacfg() {
  local program=$1 config
  config=$(mktemp -d)
  XDG_CONFIG_HOME=$config "$program" & local pid=$!
  wait_for 60 has_window "ORVA Config" || { kill $pid; fail "$program showed no dialog"; }
  local win; win=$(window_of "ORVA Config")
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key --window "$win" Return
  wait_for 30 bash -c "! kill -0 $pid" || { kill $pid; fail "$program did not end on Enter"; }
  wait $pid || fail "$program exited non-zero"
  local hive=$config/winreg/HKEY_CURRENT_USER.reg
  [[ -f $hive ]] || fail "Enter saved nothing: no $hive"
  # The store writes the registry editor's form: UTF-16LE with a byte-order mark.
  iconv -f UTF-16 -t UTF-8 "$hive" | grep -q '"ScalingMode"=dword:' ||
    fail "the hive has no ScalingMode value"
  rm -rf "$config"
}
