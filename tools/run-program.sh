#!/usr/bin/env bash
# Starts a built program, or says plainly that it is not built yet.
set -euo pipefail
program=${1:?program}
if [[ ! -x $program ]]; then
  echo "$(basename "$program") is not built yet: it does not exist in this version." >&2
  exit 1
fi
exec "$program"
