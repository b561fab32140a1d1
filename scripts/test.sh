#!/usr/bin/env bash
# Installs what is missing, checks the layers' includes and that every function our code defines
# is called, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test, runs the threaded tests under ThreadSanitizer, compiles everything with Clang, builds,
# checks, installs and removes the Debian package and checks that the build is reproducible, then
# runs the end-to-end tests of the real program under Xvfb. Warnings are errors in every build here
# but the package's, which is built as a packager builds it (and nowhere else).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
jobs=${VORLIX_JOBS:-$(nproc)}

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

"$top/scripts/check_layers.sh"
# Every function our code defines is called by the program (its own GCC build, build/called).
VORLIX_JOBS=$jobs "$top/scripts/check_called.sh"

build=$top/build/asan
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLIX_SANITIZE=ON -DVORLIX_BENCH=OFF \
  -DVORLIX_WERROR=ON >/dev/null
ninja -C "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# ThreadSanitizer over the test programs that start threads (tests/CMakeLists.txt names them).
# Optimised, so GCC's optimiser warnings are errors here too.
tsan=$top/build/tsan
cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLIX_TSAN=ON \
  -DVORLIX_BENCH=OFF -DVORLIX_WERROR=ON >/dev/null
ninja -C "$tsan" -j "$jobs" threaded_tests vorlix-waiter
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$top/tests/tsan.supp" \
  ctest --test-dir "$tsan" -L threads --output-on-failure -j "$jobs" --timeout 300

# Clang compiles everything warning-free. Release, so that code used only by assertions is seen
# without them; nothing runs but the checks of the program file below.
clang=$top/build/clang
CC=clang CXX=clang++ cmake -S "$top" -B "$clang" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVORLIX_WERROR=ON >/dev/null
ninja -C "$clang" -j "$jobs"
# The program file as a user's build links it (its C++ runtime inside): the libraries it needs and
# its version record.
ctest --test-dir "$clang" -R '^program_file_' --output-on-failure

# The Debian package: a Release build of the programs as a packager makes it; the package built,
# inspected, validated, and (as root) installed, run under Xvfb and removed; then the same sources
# built in another folder must give the same program files.
package=$top/build/package
cmake -S "$top" -B "$package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVORLIX_TESTS=OFF -DVORLIX_BENCH=OFF >/dev/null
ninja -C "$package" -j "$jobs"
"$top/tests/package/check_package.sh" "$package"
"$top/tests/package/check_reproducible.sh" "$package"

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
