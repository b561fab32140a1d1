#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then the end-to-end tests of the real program under Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp
# Tests never touch the user's own settings or state.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
export XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# English, German and French names for the date formatter's tests, compiled without root.
"$top/scripts/locales.sh" "$top/build/locales"
export LOCPATH=$top/build/locales

build=$top/build/asan
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLIX_SANITIZE=ON -DVORLIX_BENCH=OFF >/dev/null
ninja -C "$build"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# End-to-end: the real program under Xvfb, driven by xdotool.
status=0
for t in "$top"/tests/e2e/test_*.sh; do
  [ -e "$t" ] || continue
  echo "e2e: $(basename "$t")"
  if ! VORLIX_BIN="$build/vorlix" xvfb-run -a -s "-screen 0 800x800x24" bash "$t"; then
    echo "e2e FAILED: $(basename "$t")"
    status=1
  fi
done
exit $status
