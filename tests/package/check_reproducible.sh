#!/usr/bin/env bash
# Two builds of the same sources in different folders give the same program files: the tree is
# copied elsewhere and built again as <build folder> was (Release, the programs only), at the
# same place inside the tree, and the program files are compared byte for byte.
# Usage: tests/package/check_reproducible.sh <build folder inside the source tree>
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?build folder}")
relative=${build#"$top"/}
[ "$relative" != "$build" ] || { echo "FAIL: $build is not inside $top" >&2; exit 1; }
jobs=${VORLIX_JOBS:-$(nproc)}

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
cmake -S "$copy" -B "$copy/$relative" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF >/dev/null
ninja -C "$copy/$relative" -j "$jobs" vorlix vorlix-waiter >/dev/null
ninja -C "$build" -j "$jobs" vorlix vorlix-waiter >/dev/null

status=0
for program in vorlix vorlix-waiter; do
  if cmp -s "$build/$program" "$copy/$relative/$program"; then
    echo "reproducible: $program identical in $top and $copy"
  else
    echo "FAIL: $program differs between $top and $copy" >&2
    status=1
  fi
done
exit $status
