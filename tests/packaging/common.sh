# Shared steps of the installation tests. Sourced.
# shellcheck shell=bash
set -euo pipefail

# shellcheck source=../support/script_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_helpers.sh"

window_of() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
has_window() { [[ -n $(window_of "$1") ]]; }

# The private library folder under the multiarch library folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
private_libdir=usr/lib/$multiarch/orva
icon_sizes=(16 24 32 48 64 128 256)

# expected_files: every file an install under /usr holds, relative to the root.
expected_files() {
  local program size
  for program in orvacfg orvatest; do
    echo "usr/bin/$program"
    echo "usr/share/applications/$program.desktop"
    echo "usr/share/man/man1/$program.1.gz"
    echo "usr/share/metainfo/org.orva.$program.metainfo.xml"
    echo "usr/share/icons/hicolor/scalable/apps/$program.svg"
    for size in "${icon_sizes[@]}"; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/$program.png"
    done
  done
  echo "$private_libdir/libddraw.so"
  echo "$private_libdir/liborva-win32.so.1"
  echo "$private_libdir/liborva-win32.so.1.0.0"
  echo "usr/share/doc/orva-companions/README.md"
  echo "usr/share/doc/orva-companions/changelog.gz"
  echo "usr/share/doc/orva-companions/copyright"
}

# check_installed_tree ROOT: the files, their metadata and the binaries'
# run paths of an install into ROOT (with /usr as its prefix).
check_installed_tree() {
  local root=$1 actual page warnings size program
  actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  diff <(expected_files | sort) <(echo "$actual") || fail "installed files differ from the expected list"

  desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries do not validate"
  appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "AppStream metainfo does not validate: $(appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.xml)"
  for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings: $warnings"
  done
  for program in orvacfg orvatest; do
    for size in "${icon_sizes[@]}"; do
      [[ $(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png") == "${size}x${size}" ]] ||
        fail "the ${size}x${size} icon of $program has another size"
    done
  done

  # The run path finds the private library and nothing else.
  for program in orvacfg orvatest; do
    runpath_of "$root/usr/bin/$program" | grep -qx "\$ORIGIN/../lib/$multiarch/orva" ||
      fail "$program's run path is not \$ORIGIN/../lib/$multiarch/orva: $(runpath_of "$root/usr/bin/$program")"
  done
  # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
  [[ $(runpath_of "$root/$private_libdir/libddraw.so") == '$ORIGIN' ]] ||
    fail "libddraw.so's run path is not \$ORIGIN: $(runpath_of "$root/$private_libdir/libddraw.so")"
  [[ -z $(runpath_of "$root/$private_libdir/liborva-win32.so.1") ]] || fail "liborva-win32.so.1 has a run path"
  check_one_win32_library "$root"
}

# check_one_win32_library ROOT: both programs and libddraw.so need the Win32
# library by its soname, and each finds the one file installed beside
# libddraw.so.
check_one_win32_library() {
  local root=$1 binary found
  local library=$root/$private_libdir/liborva-win32.so.1
  readelf -d "$library" | grep -q 'Library soname: \[liborva-win32\.so\.1\]' ||
    fail "liborva-win32.so.1 does not carry its soname"
  for binary in usr/bin/orvatest usr/bin/orvacfg "$private_libdir/libddraw.so"; do
    readelf -d "$root/$binary" | grep -q 'Shared library: \[liborva-win32\.so\.1\]' ||
      fail "$binary does not need liborva-win32.so.1"
    found=$(env -u LD_LIBRARY_PATH ldd "$root/$binary" | sed -n 's/^[[:space:]]*liborva-win32\.so\.1 => \([^ ]*\) .*/\1/p')
    [[ -n $found && $(realpath "$found") == $(realpath "$library") ]] ||
      fail "$binary finds liborva-win32.so.1 at '$found', not beside libddraw.so"
  done
}

# runpath_of FILE: the DT_RUNPATH and DT_RPATH of an ELF file, as written.
runpath_of() {
  readelf -d "$1" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p'
}

# check_orvatest PROGRAM LIBDIR, check_orvacfg PROGRAM: the main dialog
# appears, the program ends cleanly on its keyboard default, and for orvacfg
# the settings land in the hive.
# close_named TITLE PID: asks every visible window of that title to close,
# as a close box does, until the process ends (30 s at most). A window that
# went away between the search and the request is no failure.
close_named() {
  local title=$1 pid=$2 win
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || return 0
    for win in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$win" 2>/dev/null || true
    done
    sleep 0.2
  done
  ! kill -0 "$pid" 2>/dev/null
}

check_orvatest() {
  local program=$1 libdir=$2
  "$program" & local pid=$!
  wait_for 60 has_window "ORVA Test App" || { kill $pid; fail "$program showed no main dialog"; }
  if [[ -n $libdir ]]; then
    grep -q "$libdir/libddraw.so" "/proc/$pid/maps" || { kill $pid; fail "$program did not load $libdir/libddraw.so"; }
  fi
  local win32
  win32=$(grep -o '/[^ ]*/liborva-win32\.so[^ ]*' "/proc/$pid/maps" | sort -u)
  [[ $(wc -l <<<"$win32") -eq 1 && -n $win32 ]] || { kill $pid; fail "$program maps not one liborva-win32 but: $win32"; }
  close_named "ORVA Test App" $pid || { kill $pid; fail "$program did not end when its dialog closed"; }
  wait $pid || true
}

check_orvacfg() {
  local program=$1 config
  config=$(mktemp -d)
  XDG_CONFIG_HOME=$config "$program" & local pid=$!
  wait_for 60 has_window "ORVA Config" || { kill $pid; fail "$program showed no dialog"; }
  local win; win=$(window_of "ORVA Config")
  await_input "$win"
  # orvacfg closes its window on the press: the key goes to the focus, not
  # to a window that may be gone by the release.
  xdotool key Return
  wait_for 30 bash -c "! kill -0 $pid" || { kill $pid; fail "$program did not end on Enter"; }
  wait $pid || fail "$program exited non-zero"
  local hive=$config/winreg/HKEY_CURRENT_USER.reg
  [[ -f $hive ]] || fail "Enter saved nothing: no $hive"
  # The store writes the registry editor's form: UTF-16LE with a byte-order mark.
  iconv -f UTF-16 -t UTF-8 "$hive" | grep -q '"ScalingMode"=dword:' ||
    fail "the hive has no ScalingMode value"
  rm -rf "$config"
}
