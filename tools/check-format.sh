#!/usr/bin/env bash
# Checks the C++ sources against .clang-format with clang-format 14; prints
# each file that differs and fails if any does.
#   tools/check-format.sh            every C++ file of the project, less those
#                                    still listed in tools/format-pending.txt
#   tools/check-format.sh FILE...    the files given
#   tools/check-format.sh --update-pending
#                                    lists every file that differs now as
#                                    pending, so that the check passes again
# To format the whole tree and check every file from then on:
#   clang-format-14 -i $(git ls-files '*.cpp' '*.h') && tools/check-format.sh --update-pending
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && [[ $("$candidate" --version) == *" 14."* ]]; then
    formatter=$candidate
    break
  fi
done
# Another version lays code out differently, so none is better than a wrong one.
[[ -n $formatter ]] || { echo "clang-format 14 not found (Debian package clang-format-14)" >&2; exit 1; }

pending=tools/format-pending.txt
update_pending=0
if [[ ${1:-} == --update-pending ]]; then
  update_pending=1
  shift
fi

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t all < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
  else
    mapfile -t all < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
                       sed 's|^\./||' | sort)
  fi
  declare -A skip=()
  if [[ -f $pending && $update_pending -eq 0 ]]; then
    while read -r f; do [[ -z $f || $f == \#* ]] || skip[$f]=1; done < "$pending"
  fi
  files=()
  for f in "${all[@]}"; do
    [[ -f $f && -z ${skip[$f]:-} ]] && files+=("$f")
  done
fi

unformatted=()
for f in "${files[@]}"; do
  "$formatter" --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [[ $update_pending -eq 1 ]]; then
  {
    echo "# Files not yet laid out by .clang-format; tools/check-format.sh skips them."
    echo "# Formatting the whole tree empties this list (see that script)."
    printf '%s\n' "${unformatted[@]}"
  } | sed '/^$/d' > "$pending"
  echo "${#unformatted[@]} files listed as pending in $pending"
  exit 0
fi
for f in "${unformatted[@]}"; do echo "not formatted: $f"; done
failed=${#unformatted[@]}
echo "format: $((${#files[@]} - failed)) passed, $failed failed"
[[ $failed -eq 0 ]]
