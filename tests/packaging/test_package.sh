#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it on this
# machine: its fields, lintian (pedantic), the files of a staged extraction,
# the hardening of every binary, and both programs started from there.
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
build=${1:?build folder}
root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
deb=$(ls "$build"/package/orva-companions_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libwx* && $depends == *libgtk-3* && $depends == *libc6* ]] || fail "Depends lacks shared-library dependencies: $depends"
for field in Description Section Maintainer; do
  [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "the package has no $field"
done
[[ $(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -c '^\./usr/lib/') -gt 0 ]] || fail "nothing under /usr/lib"

# Every tag lintian shows, of every level, is a failure.
tags=$(lintian --pedantic --info --tag-display-limit 0 "$deb" 2>&1 |
       grep -v -e '^running with root privileges' -e '^A future release' || true)
[[ -z $tags ]] || fail "lintian reports:
$tags"

dpkg-deb -x "$deb" "$root"
check_installed_tree "$root"

# The distribution's hardening: PIE, stack protector, fortified functions,
# full RELRO with immediate binding. hardening-check's own line for
# control-flow protection reads a property note the link drops here (this
# distribution's crti.o is built without it), so the landing pads that
# -fcf-protection puts at each function's entry are looked for instead.
win32_library=$root/$private_libdir/liborva-win32.so.1.0.0
for binary in "$root/usr/bin/orvatest" "$root/usr/bin/orvacfg" "$root/$private_libdir/libddraw.so" \
              "$win32_library"; do
  options=(--nocfprotection)
  # orvatest's own calls, and the Win32 library's copies and fills, all have
  # sizes the compiler cannot see, so they have no fortified call to show;
  # their objects are built with the same flags.
  [[ $binary == */orvatest || $binary == "$win32_library" ]] && options+=(--nofortify)
  report=$(hardening-check "${options[@]}" "$binary") || fail "hardening-check: $report"
  [[ $binary == "$win32_library" ]] && continue
  [[ $(objdump -d --no-show-raw-insn "$binary" | grep -c endbr64) -gt 100 ]] ||
    fail "$(basename "$binary") has no control-flow protection (no endbr64)"
done
# The Win32 library is small: each of its entry points starts at a landing pad.
while read -r address _ name; do
  objdump -d --no-show-raw-insn --start-address="0x$address" --stop-address="$((0x$address + 4))" \
    "$win32_library" | grep -q endbr64 || fail "liborva-win32's $name has no control-flow protection"
done < <(nm -D --defined-only "$win32_library" | awk '$2 == "T"')

export HOME=$home
unset LD_LIBRARY_PATH
check_orvatest "$root/usr/bin/orvatest" "$root/$private_libdir"
check_orvacfg "$root/usr/bin/orvacfg"
echo "debian package: ok"
