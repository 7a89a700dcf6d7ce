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
