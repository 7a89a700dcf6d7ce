#!/usr/bin/env bash
# Installs into a temporary DESTDIR and checks what was installed.
source "$(dirname "$0")/common.sh"
build=${1:?build folder}
source_dir=${2:?source folder}
root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
export HOME=$home

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected=$(cat <<'LIST'
usr/bin/orvacfg
usr/bin/orvatest
usr/lib/orva/libddraw.so
usr/share/applications/orvacfg.desktop
usr/share/applications/orvatest.desktop
usr/share/doc/orva-companions/README.md
usr/share/doc/orva-companions/changelog.gz
usr/share/doc/orva-companions/copyright
usr/share/man/man1/orvacfg.1.gz
usr/share/man/man1/orvatest.1.gz
LIST
)
for size in 16 32 48 64 256; do
  expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/orvacfg.png"
  expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/orvatest.png"
done
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
diff <(sort <<<"$expected") <(echo "$actual") || fail "installed files differ from the expected list"

[[ -z $(ls -A "$home") ]] || fail "installing wrote into the home folder"

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries do not validate"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings: $warnings"
done

# The run path finds the private library; nothing of the build tree is used.
readelf -d "$root/usr/bin/orvatest" | grep -q 'RUNPATH.*\$ORIGIN/../lib/orva' || fail "orvatest has no run path to lib/orva"
unset LD_LIBRARY_PATH
check_orvatest "$root/usr/bin/orvatest" "$root/usr/lib/orva"
check_orvacfg "$root/usr/bin/orvacfg"

# Uninstalling removes everything that was installed.
DESTDIR=$root cmake -DMANIFEST="$build/install_manifest.txt" -P "$source_dir/packaging/uninstall.cmake"
left=$(cd "$root" && find . -type f -o -type l)
[[ -z $left ]] || fail "uninstall left files behind: $left"
echo "install tree: ok"
