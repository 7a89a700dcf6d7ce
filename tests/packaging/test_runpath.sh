#!/usr/bin/env bash
# No binary of the build tree has an empty or relative run path entry: the
# loader reads either as the current directory, so a program started from
# another folder could load that folder's libraries.
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
build=${1:?build folder}
checked=0
bad=()
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" | od -An -c | tr -d ' ') == 177ELF ]] || continue
  checked=$((checked + 1))
  runpath=$(runpath_of "$file")
  [[ -n $runpath ]] || continue
  # Empty entries: a colon at either end or two in a row.
  if [[ $runpath == :* || $runpath == *: || $runpath == *::* ]]; then
    bad+=("$file: $runpath")
    continue
  fi
  IFS=: read -r -a entries <<<"$runpath"
  for entry in "${entries[@]}"; do
    # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
    [[ $entry == /* || $entry == '$ORIGIN' || $entry == '$ORIGIN/'* ]] || { bad+=("$file: $runpath"); break; }
  done
done < <(find "$build/bin" "$build/lib" -maxdepth 1 -type f -print0 2>/dev/null)
[[ $checked -gt 0 ]] || fail "no binaries found in $build/bin or $build/lib"
[[ ${#bad[@]} -eq 0 ]] || fail "run paths with empty or relative entries:
$(printf '%s\n' "${bad[@]}")"
echo "run paths: $checked binaries, none with an empty or relative entry"
