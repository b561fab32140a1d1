# Shared steps of the end-to-end tests: the real program under Xvfb, driven by xdotool.
set -euo pipefail
: "${VORLIX_BIN:?VORLIX_BIN names the program to test}"
# The waiter starts the program by its absolute path; tests look for that path.
VORLIX_BIN=$(realpath "$VORLIX_BIN")

scratch=$(mktemp -d)
export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
export XDG_DATA_HOME=$scratch/data  # the calendar folder
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# A screen reader of the desktop running the tests stays out of them (test_accessibility.sh
# brings its own).
export VORLIX_ACCESSIBILITY=${VORLIX_ACCESSIBILITY:-0}
# Leaks inside the desktop's own libraries (D-Bus, X) are not ours to mend.
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp
pid=""
wid=""
zoom=1

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -s "$scratch/out" ] && [ -n "${E2E_VERBOSE:-}" ] && cat "$scratch/out" >&2
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the program (after an optional command prefix, such as env -u NAME) and finds its window.
start_program() {
  "$@" "$VORLIX_BIN" >"$scratch/out" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vorlix$' | head -1) || fail "no window"
  local width
  width=$(xdotool getwindowgeometry "$wid" | awk -F'[ x]+' '/Geometry/ {print $3}')
  zoom=$(( width / 240 ))
  [ "$zoom" -ge 1 ] || fail "window width $width"
  # A loaded machine paints late: the first frame (the title bar's colour) is awaited a while.
  for _ in $(seq 50); do [ "$(pixel 5 5 2>/dev/null)" = "0 40 120" ] && break; sleep 0.1; done
  sleep 0.5
}

# A display number that has no server: no lock file, no socket in the folder or in the abstract
# name space (where Xvfb also listens). Another start may still take it later; it is chosen high,
# away from those xvfb-run and the tests' own servers pick.
free_display() {
  local n
  for n in $(seq 640 1023); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null && continue
    echo ":$n"
    return 0
  done
  return 1
}

# Clicks at a device-screen pixel.
tap() {
  xdotool mousemove --window "$wid" $(( $1 * zoom + zoom / 2 )) $(( $2 * zoom + zoom / 2 )) click 1
  sleep 0.3
}

key() { xdotool windowfocus "$wid" 2>/dev/null || true; xdotool key "$@" 2>/dev/null; sleep 0.3; }

# Soft keys of the front screen's bar: File on the left, Next Screen on the right.
soft_key() { if [ "$1" = file ]; then tap 60 307; else tap 180 307; fi; }

# The window's pixels of a device-screen rectangle, as a text dump to compare.
snapshot() {
  local x=$(( $1 * zoom )) y=$(( $2 * zoom )) w=$(( $3 * zoom )) h=$(( $4 * zoom ))
  xwd -id "$wid" -silent | "$(dirname "${BASH_SOURCE[0]}")/xwd_crop.sh" "$x" "$y" "$w" "$h"
}

# Waits until a device-screen rectangle shows the snapshot $1 (x y w h follow), for 30 s at most;
# a loaded machine paints late. Fails when it never does.
await_snapshot() {
  local want=$1; shift
  for _ in $(seq 300); do [ "$(snapshot "$@")" = "$want" ] && return 0; sleep 0.1; done
  return 1
}

# Prints the rectangle's snapshot once it is no longer $1 (x y w h follow), or fails after 30 s.
changed_snapshot() {
  local old=$1 now; shift
  for _ in $(seq 300); do
    now=$(snapshot "$@")
    [ "$now" != "$old" ] && { printf '%s\n' "$now"; return 0; }
    sleep 0.1
  done
  return 1
}

# Red, green and blue of one device-screen pixel, as "r g b".
# (awk reads every row: a reader that stops early would fail the pipeline.)
pixel() { snapshot "$1" "$2" 1 1 | awk 'NR == 1'; }

# Waits for the program to end and leaves its exit code in $exit_code. (Not in a subshell: only
# this shell can wait for its child.)
wait_exit() {
  exit_code=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "program still running"
  wait "$pid" || exit_code=$?
  pid=""
}
