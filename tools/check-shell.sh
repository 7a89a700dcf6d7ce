#!/usr/bin/env bash
# Runs shellcheck over every shell script of the project: files ending in
# .sh and files whose first line starts a shell.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || { echo "shellcheck not found (Debian package shellcheck)" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
scripts=()
for f in "${files[@]}"; do
  [[ -f $f ]] || continue
  if [[ $f == *.sh ]] || head -n 1 "$f" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then
    scripts+=("$f")
  fi
done
failed=0
for f in "${scripts[@]}"; do
  shellcheck -x -P SCRIPTDIR "$f" || failed=$((failed + 1))
done
echo "shellcheck: $((${#scripts[@]} - failed)) passed, $failed failed"
[[ $failed -eq 0 ]]
