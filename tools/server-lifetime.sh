# shellcheck shell=bash
# Sourced by the *-run-isolated.sh scripts: the lifetime of the one server
# each starts for its command.

# Ends server PID and removes its state folder STATE when the script exits.
#   own_server PID STATE
own_server() {
  owned_server=$1
  owned_state=$2
  trap end_owned_server EXIT
}

# shellcheck disable=SC2317 # run by the trap
end_owned_server() {
  kill "$owned_server" 2>/dev/null || true
  wait "$owned_server" 2>/dev/null || true
  rm -rf "$owned_state"
}

# Waits until READY... succeeds; if the server ends or ORVA_SERVER_SECONDS
# (default 120: a loaded machine starts servers slowly) pass first, says
# which server, shows its LOG and exits.
#   await_server NAME LOG READY...
await_server() {
  local name=$1 log=$2 deadline=$((SECONDS + ${ORVA_SERVER_SECONDS:-120}))
  shift 2
  until "$@"; do
    if ! kill -0 "$owned_server" 2>/dev/null || (( SECONDS >= deadline )); then
      if kill -0 "$owned_server" 2>/dev/null; then
        echo "$name did not start within ${ORVA_SERVER_SECONDS:-120} s:" >&2
      else
        echo "$name did not start: it ended first. Its log:" >&2
      fi
      cat "$log" >&2 2>/dev/null || true
      exit 1
    fi
    sleep 0.05
  done
}

# Whether the X server on DISPLAY answers a client.
x_server_answers() { xdpyinfo >/dev/null 2>&1; }
