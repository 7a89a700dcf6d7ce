#!/usr/bin/env bash
# Installs the Debian packages of the given list that are not installed yet.
# When another package manager (automatic updates, say) holds dpkg's or
# apt's lock, waits for it, saying so, up to ORVA_APT_LOCK_WAIT seconds.
set -euo pipefail
list=${1:?package list}
lock_wait=${ORVA_APT_LOCK_WAIT:-600}

mapfile -t wanted < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
[[ ${#wanted[@]} -gt 0 ]] || exit 0
# One query for the whole list; packages dpkg has never heard of print nothing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
            awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
missing=()
for p in "${wanted[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing the Debian packages this project needs: ${missing[*]}"

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
# "LOCK (process PID)" for the first lock someone holds, nothing when all are
# free. /proc/locks lists fcntl and flock locks alike by inode, needing no
# extra tool and no root.
lock_holder() {
  local lock inode pid
  for lock in "${locks[@]}"; do
    [[ -e $lock ]] || continue
    inode=$(stat -c %i "$lock")
    pid=$(awk -v inode="$inode" '{ n = split($6, id, ":"); if (id[n] == inode) { print $5; exit } }' /proc/locks)
    if [[ -n $pid ]]; then echo "$lock (process $pid)"; return; fi
  done
}

deadline=$((SECONDS + lock_wait))
announced=""
while holder=$(lock_holder) && [[ -n $holder ]]; do
  if (( SECONDS >= deadline )); then
    echo "Gave up after ${lock_wait}s: another package manager still holds $holder." >&2
    echo "Let it finish (or set ORVA_APT_LOCK_WAIT to wait longer) and run this again." >&2
    exit 1
  fi
  if [[ $announced != "$holder" ]]; then
    echo "Waiting for another package manager (automatic updates?) to release $holder;" \
         "up to ${lock_wait}s in all..."
    announced=$holder
  fi
  sleep 5
done

export DEBIAN_FRONTEND=noninteractive
# apt itself waits too, in case the lock is taken again between our check and its start.
apt_wait=(-o "DPkg::Lock::Timeout=$lock_wait")
"${sudo[@]}" apt-get "${apt_wait[@]}" update -qq
"${sudo[@]}" apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
