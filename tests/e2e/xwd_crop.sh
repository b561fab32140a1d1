#!/usr/bin/env bash
# Reads an X window dump (xwd, 24/32-bit TrueColor, ZPixmap) on stdin and prints the pixels of
# the rectangle x y w h as lines "r g b", row by row.
set -euo pipefail
x=$1 y=$2 w=$3 h=$4
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
cat >"$tmp"
be32() { od -An -tu1 -j "$1" -N4 "$tmp" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}'; }
header=$(be32 0)
ncolors=$(be32 76)
bpl=$(be32 48)
bpp=$(be32 44)
order=$(be32 28)  # 0: LSBFirst
data=$(( header + ncolors * 12 ))
bytes=$(( bpp / 8 ))
for (( row = y; row < y + h; row++ )); do
  od -An -tu1 -v -w"$bytes" -j $(( data + row * bpl + x * bytes )) -N $(( w * bytes )) "$tmp" |
    awk -v o="$order" '{ if (o == 0) print $3, $2, $1; else print $(NF-2), $(NF-1), $NF }'
done
