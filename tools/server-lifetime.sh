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

# Waits until READY... succeeds; if the server ends or 30 seconds pass first,
# shows its LOG and exits.
#   await_server NAME LOG READY...
await_server() {
  local name=$1 log=$2 deadline=$((SECONDS + 30))
  shift 2
  until "$@"; do
    if ! kill -0 "$owned_server" 2>/dev/null || (( SECONDS >= deadline )); then
      echo "$name did not start:" >&2
      cat "$log" >&2 2>/dev/null || true
      exit 1
    fi
    sleep 0.05
  done
}
