#!/usr/bin/env bash
# Installs into a temporary DESTDIR, checks what was installed, starts both
# programs from there, and uninstalls: every file and every folder the
# install created goes, a folder that was there before stays.
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
build=${1:?build folder}
source_dir=${2:?source folder}
root=$(mktemp -d)
home=$(mktemp -d)
other=$(mktemp -d)
fresh=$(mktemp -d)
trap 'rm -rf "$root" "$home" "$other" "$fresh"' EXIT
export HOME=$home

# A folder of the system that exists before, with something of its own.
mkdir -p "$root/usr/share/applications"
touch "$root/usr/share/applications/other.desktop"
# Installing relinks the programs with their installed run path first.
cmake --build "$build" --target preinstall >/dev/null || fail "relinking for the install failed"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
rm "$root/usr/share/applications/other.desktop"

check_installed_tree "$root"
[[ -z $(ls -A "$home") ]] || fail "installing wrote into the home folder"

unset LD_LIBRARY_PATH
check_orvatest "$root/usr/bin/orvatest" "$root/$private_libdir"
check_orvacfg "$root/usr/bin/orvacfg"
# Another libddraw.so through LD_LIBRARY_PATH (here a copy in a folder of
# its own) is the one loaded, and finds the process's Win32 library.
cp "$root/$private_libdir/libddraw.so" "$other/"
(export LD_LIBRARY_PATH=$other; check_orvatest "$root/usr/bin/orvatest" "$other") ||
  fail "orvatest did not run with the libddraw.so of LD_LIBRARY_PATH"

# Uninstalling from another place than the last install's refuses and
# removes nothing.
elsewhere=$(mktemp -d)
if DESTDIR=$elsewhere cmake -DMANIFEST="$build/install_manifest.txt" -P "$source_dir/packaging/uninstall.cmake" >/dev/null 2>&1; then
  fail "uninstalling with another DESTDIR did not refuse"
fi
rmdir "$elsewhere"
[[ -f $root/usr/bin/orvatest ]] || fail "a refused uninstall removed files"

# Uninstalling removes everything that was installed and the folders it
# made, and keeps the folder that was there before.
touch "$root/usr/share/applications/other.desktop"
DESTDIR=$root cmake -DMANIFEST="$build/install_manifest.txt" -P "$source_dir/packaging/uninstall.cmake"
rm "$root/usr/share/applications/other.desktop"
left=$(cd "$root" && find . -mindepth 1 | sed 's|^\./||' | sort)
[[ $left == $'usr\nusr/share\nusr/share/applications' ]] || fail "uninstall left behind or removed too much:
$left"

# `make install` keeps its own manifest: another install from the same tree
# (cpack's staging, this test's) does not take it over, and `make uninstall`
# then leaves an empty DESTDIR, without even a usr/.
# -o build: the tree is built; the test does not build it again.
make -C "$source_dir" -o build install BUILD="$build" DESTDIR="$fresh" PREFIX=/usr >/dev/null ||
  fail "make install failed"
elsewhere=$(mktemp -d)
DESTDIR=$elsewhere cmake --install "$build" --prefix /usr >/dev/null
rm -rf "$elsewhere"
make -C "$source_dir" -o build uninstall BUILD="$build" DESTDIR="$fresh" >/dev/null ||
  fail "make uninstall refused after another install from the same tree"
[[ -z $(ls -A "$fresh") ]] || fail "make uninstall left behind:
$(cd "$fresh" && find . -mindepth 1 | sort)"
echo "install tree: ok"
