#!/usr/bin/env bash
# Draws orvatest's icon (two pages of a flipping chain) at every size it ships.
set -euo pipefail
out=${1:-packaging/icons}
mkdir -p "$out"
for size in 16 32 48 64 256; do
  s=$size
  q=$((s / 8)); [[ $q -ge 1 ]] || q=1
  convert -size ${s}x${s} xc:none \
    \( -size $((s - 3 * q))x$((s - 3 * q)) gradient:'#3060c0-#80c0ff' \) -geometry +$((2 * q))+0 -composite \
    \( -size $((s - 3 * q))x$((s - 3 * q)) gradient:'#ff9030-#c02020' -rotate 90 \) -geometry +0+$((3 * q)) -composite \
    -define png:exclude-chunks=date,time -strip PNG32:"$out/orvatest-$size.png"
done
