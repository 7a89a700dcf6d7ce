#!/usr/bin/env bash
# The Win32 library exports exactly what its headers declare WINAPI: every
# exported name is a function of the global namespace declared so, and every
# such function is exported.
set -euo pipefail
library=${1:?library file}
shift
fail() { echo "FAIL: $*" >&2; exit 1; }

exported=$(nm -D --defined-only "$library" | awk '{ print $3 }')
[[ -n $exported ]] || fail "$library exports nothing"
inner=$(c++filt <<<"$exported" | grep -v -E '^[A-Za-z_][A-Za-z0-9_]*(\(.*\))?$' || true)
[[ -z $inner ]] || fail "$library exports what is not a Win32 name:
$inner"

names=$(c++filt <<<"$exported" | sed 's/(.*//' | sort -u)
declared=$(grep -h -o -E 'WINAPI[[:space:]]+[A-Za-z_][A-Za-z0-9_]*\(' "$@" | sed -E 's/WINAPI[[:space:]]+//; s/\($//' | sort -u)
[[ -n $declared ]] || fail "no WINAPI declarations in $*"
missing=$(comm -23 <(echo "$declared") <(echo "$names"))
[[ -z $missing ]] || fail "declared WINAPI but not exported:
$missing"
undeclared=$(comm -13 <(echo "$declared") <(echo "$names"))
[[ -z $undeclared ]] || fail "exported but not declared WINAPI in $*:
$undeclared"
echo "$library: $(wc -l <<<"$names") names exported, all and only those declared WINAPI"
