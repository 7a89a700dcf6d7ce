#!/usr/bin/env bash
# The Win32 library exports only what the layer's headers declare WINAPI
# (and the C library calls it interposes):
# every exported name is a function of the global namespace declared so,
# and every WINAPI function of the library's own headers is exported.
#   test_library_exports.sh LIBRARY INCLUDE_DIR HEADER...
set -euo pipefail
library=${1:?library file}
include_dir=${2:?include folder}
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

# WINAPI function names declared in the files given.
declared_in() {
  grep -h -o -E 'WINAPI[[:space:]]+[A-Za-z_][A-Za-z0-9_]*\(' "$@" | sed -E 's/WINAPI[[:space:]]+//; s/\($//' | sort -u
}

# Beside them, the C library's calls the layer interposes: sigaction and
# signal, so that a program's own SIGSEGV handler meets the GDI batching.
interposed='^(sigaction|signal)$'
all_exported=$(nm -D --defined-only "$library" | awk '{ print $3 }')
for name in sigaction signal; do
  grep -qx "$name" <<<"$all_exported" || fail "$library does not interpose $name"
done
exported=$(grep -v -E "$interposed" <<<"$all_exported")
[[ -n $exported ]] || fail "$library exports nothing"
inner=$(c++filt <<<"$exported" | grep -v -E '^[A-Za-z_][A-Za-z0-9_]*(\(.*\))?$' || true)
[[ -z $inner ]] || fail "$library exports what is not a Win32 name:
$inner"
names=$(c++filt <<<"$exported" | sed 's/(.*//' | sort -u)

undeclared=$(comm -13 <(declared_in "$include_dir"/*.h "$include_dir"/*/*.h) <(echo "$names"))
[[ -z $undeclared ]] || fail "exported but declared WINAPI nowhere in $include_dir:
$undeclared"
required=$(declared_in "$@")
[[ -n $required ]] || fail "no WINAPI declarations in $*"
missing=$(comm -23 <(echo "$required") <(echo "$names"))
[[ -z $missing ]] || fail "declared WINAPI in the library's headers but not exported:
$missing"
echo "$library: $(wc -l <<<"$names") names exported, each declared WINAPI"
