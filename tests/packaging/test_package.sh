#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, and (as root) installs
# it, starts both programs from PATH and removes it again.
source "$(dirname "$0")/common.sh"
build=${1:?build folder}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
deb=$(ls "$build"/package/orva-companions_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libwx* && $depends == *libgtk-3* && $depends == *libc6* ]] || fail "Depends lacks shared-library dependencies: $depends"
for field in Description Section Maintainer; do
  [[ -n $(dpkg-deb -f "$deb" $field) ]] || fail "the package has no $field"
done

errors=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep '^E:' || true)
[[ -z $errors ]] || fail "lintian reports errors:
$errors"

if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the package was built and checked, not installed"
  exit 0
fi
# One package test at a time on a machine: they install the same package.
exec 9>/tmp/orva-companions-package-test.lock
flock 9
if [[ $(dpkg-query -W -f='${Status}' orva-companions 2>/dev/null) == "install ok installed" ]]; then
  fail "orva-companions is already installed on this machine; not touching it"
fi
trap 'dpkg --purge orva-companions >/dev/null 2>&1 || true; rm -rf "$home"' EXIT
dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
export HOME=$home
unset LD_LIBRARY_PATH
[[ $(command -v orvatest) == /usr/bin/orvatest ]] || fail "orvatest is not on PATH"
check_orvatest orvatest /usr/lib/orva
check_orvacfg orvacfg
files=$(dpkg -L orva-companions | while read -r f; do [[ -f $f ]] && echo "$f"; done)
dpkg --purge orva-companions >/dev/null || fail "dpkg --purge failed"
for f in $files; do
  [[ ! -e $f ]] || fail "removing the package left $f"
done
echo "debian package: ok"
