#!/usr/bin/env bash
# Starts a program the make target has just built; says so plainly when the
# build left none (make run and make run-cfg stop at a failed build, so this
# means the build tree is not the one the target built into).
set -euo pipefail
program=${1:?program}
if [[ ! -x $program ]]; then
  echo "$program was not built; run make build and see its output." >&2
  exit 1
fi
exec "$program"
