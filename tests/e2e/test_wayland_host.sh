#!/usr/bin/env bash
# The window on a Wayland-only desktop: weston nested in the X server, no DISPLAY for the
# program. It shows the device screen (read back from the X server's pixels of weston's window),
# takes the stylus, keys and typed text through the compositor, rotates, names itself as the
# desktop entry does, and ends by File > Exit with 0. A compositor without a seat is refused in
# one line, before the instance lock.
. "$(dirname "$0")/lib.sh"
fail() { echo "FAIL: $*" >&2; [ -n "${E2E_SHOT:-}" ] && xwd -root -silent | convert xwd:- "$E2E_SHOT"; exit 1; }
command -v weston >/dev/null || fail "weston is not installed (scripts/deps.sh)"
weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; cleanup' EXIT

start_weston() {  # backend socket [options...]
  local backend=$1 socket=$2
  shift 2
  weston --backend="$backend" --socket="$socket" --no-config --idle-time=0 "$@" \
    >>"$scratch/weston" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0; sleep 0.1; done
  fail "weston did not start: $(cat "$scratch/weston")"
}
stop_weston() { kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; weston_pid=""; }

# The X server's picture, 8-bit RGB, and its width.
read -r root_w _ < <(xdotool getdisplaygeometry)
root_rgb() { xwd -root -silent | convert xwd:- -depth 8 rgb:-; }
nav_colour="0 40 120"
# Where the device screen's top-left corner is on the root, and its zoom: the first pixel of the
# navigation bar's colour, and the length of its run on that row (the bar spans the screen).
find_screen() {  # width of the device screen
  local found=""
  for _ in $(seq 50); do
    found=$(root_rgb | python3 -c '
import sys
width, colour = int(sys.argv[1]), bytes(int(c) for c in sys.argv[2].split())
rgb = sys.stdin.buffer.read()
at = next((i for i in range(0, len(rgb), 3) if rgb[i:i + 3] == colour), None)
if at is not None:
    run = 0
    while rgb[at + 3 * run:at + 3 * run + 3] == colour and (at // 3 + run) % width: run += 1
    print(at // 3 % width, at // 3 // width, run)' "$root_w" "$nav_colour")
    if [ -n "$found" ]; then
      read -r ox oy run <<<"$found"
      zoom=$(( run / $1 ))
      [ "$zoom" -ge 1 ] && [ $(( zoom * $1 )) = "$run" ] && return 0
    fi
    sleep 0.2
  done
  fail "no device screen in weston's window (found: $found)"
}
pixel() {
  root_rgb | python3 -c '
import sys
rgb, at = sys.stdin.buffer.read(), 3 * (int(sys.argv[2]) * int(sys.argv[3]) + int(sys.argv[1]))
print(*rgb[at:at + 3])' $(( ox + $1 * zoom )) $(( oy + $2 * zoom )) "$root_w"
}
# Waits until a device pixel shows a colour.
expect_pixel() {  # x y "r g b" what
  local seen=""
  for _ in $(seq 50); do seen=$(pixel "$1" "$2"); [ "$seen" = "$3" ] && return 0; sleep 0.1; done
  fail "$4: pixel $1,$2 is $seen, not $3"
}
# weston takes the pointer's place from its motion events: the move settles before the click.
tap() {
  xdotool mousemove $(( ox + $1 * zoom + zoom / 2 )) $(( oy + $2 * zoom + zoom / 2 ))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
key() { xdotool key "$@"; sleep 0.3; }

socket=vorlix-e2e-$$
start_weston x11-backend.so "$socket" --width=780 --height=780 --use-pixman
weston_window=$(timeout 10 xdotool search --sync --class '^weston' | head -1) ||
  fail "no weston window: $(cat "$scratch/weston")"
xdotool windowmove "$weston_window" 0 0
xdotool windowfocus "$weston_window" 2>/dev/null || true
# weston follows the pointer from the time it enters its window.
xdotool mousemove 795 795
sleep 0.2
xdotool mousemove 390 390

export HOME=$scratch/home  # the chooser starts in the home folder
mkdir -p "$HOME"
# No DISPLAY: the program must find the compositor on its own (VORLIX_HOST unset).
# (The leak checker's list of suppressions used is no word of the program's.)
env -u DISPLAY WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0" "$VORLIX_BIN" >"$scratch/out" 2>&1 &
pid=$!
find_screen 240
# The compositor draws no frame; libdecor's plugin (scripts/deps.sh) draws its dark title bar
# just above the screen, once the window has shown what the plugin drew.
ls /usr/lib/*/libdecor/plugins-1/*.so >/dev/null 2>&1 ||
  fail "no libdecor plugin is installed (scripts/deps.sh)"
title=""
for _ in $(seq 50); do
  title=$(pixel 100 -12)
  read -r r g b <<<"$title"
  [ "$r" -lt 60 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] && break
  sleep 0.1
done
[ "$r" -lt 60 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] || fail "no title bar above the screen: $title"
# The compositor finds the desktop entry by the app id: the entry's file name.
entry=$(basename "$(ls "$(dirname "$0")"/../../packaging/*.desktop)" .desktop)
grep -q "set_app_id(\"$entry\")" "$scratch/out" || fail "app id: $(grep -m3 set_app_id "$scratch/out")"
class=$(grep '^StartupWMClass=' "$(dirname "$0")/../../packaging/org.vorlix.Vorlix.desktop" | cut -d= -f2)
[ "$class" = vorlix ] || fail "the desktop entry's StartupWMClass is $class"
grep -q 'set_title("Vorlix")' "$scratch/out" || fail "title: $(grep -m3 set_title "$scratch/out")"
grep -q libSDL2 "/proc/$pid/maps" || fail "not the SDL host"

timers_colour="173 187 222"
expect_pixel 5 85 "$timers_colour" "the timers screen"
# The stylus: Next Screen shows the stopwatches.
tap 180 307
expect_pixel 5 85 "61 65 239" "the stopwatch screen after a tap on Next Screen"
# Keys: Ctrl+R turns the screen; the window takes the landscape size.
# (Only the compositor places windows on Wayland; the wider window may reach past weston's edge,
# so the corner stays where it was and the soft-key bar shows where the landscape screen ends.)
expect_pixel 5 230 "61 65 239" "the stopwatch screen in portrait"
key ctrl+r
expect_pixel 5 230 "$nav_colour" "the soft-key bar of the landscape screen"
expect_pixel 5 85 "61 65 239" "the stopwatch screen in landscape"
key ctrl+r
expect_pixel 5 230 "61 65 239" "the stopwatch screen in portrait again"
tap 180 307  # to the clock
tap 180 307  # back to the timers
expect_pixel 5 85 "$timers_colour" "the timers screen again"

# Typed text through the compositor, as SDL's text events: a file name for the sequence chooser.
# (weston builds its key map from the X server's layout names once, so the characters that
# xdotool puts on spare keys do not reach it; the host tests push other scripts' text.)
tap 60 307
key Down    # "Save timer sequence"
key Return
sleep 1
key End
xdotool key --repeat 5 BackSpace  # "*.sts"
name="Race-2 (final).sts"
xdotool type --delay 150 "$name"
sleep 0.5
key Return
for _ in $(seq 30); do [ -e "$HOME/$name" ] && break; sleep 0.1; done
[ -e "$HOME/$name" ] || fail "no file \"$name\": $(ls "$HOME")"

# File > Exit with the keys.
tap 60 307
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code: $(grep -v '^\[' "$scratch/out" | tail -5)"
# Nothing said on standard error but the protocol trace asked for (no libdecor lines without
# its plugins, no xkbcommon complaint about a Compose file).
said=$(grep -v '^\[' "$scratch/out" | grep -v '^ *$' || true)
[ -z "$said" ] || fail "said on standard error: $said"
stop_weston

# A compositor without an input seat: one line, status 1, and no instance lock taken.
socket=vorlix-e2e-headless-$$
start_weston headless-backend.so "$socket"
rm -rf "$XDG_RUNTIME_DIR/vorlix"
status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" timeout 20 "$VORLIX_BIN" >"$scratch/out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "status $status without a seat: $(cat "$scratch/out")"
[ "$(grep -c . "$scratch/out")" = 1 ] || fail "more than one line: $(cat "$scratch/out")"
grep -q "no input seat" "$scratch/out" || fail "$(cat "$scratch/out")"
[ ! -e "$XDG_RUNTIME_DIR/vorlix" ] || fail "the instance lock was taken"
stop_weston

# SDL's video that cannot start at all: the same, one line and status 1 before the lock.
status=0
env -u DISPLAY WAYLAND_DISPLAY=none-$$ VORLIX_HOST=sdl SDL_VIDEODRIVER=no-such-driver \
  timeout 20 "$VORLIX_BIN" >"$scratch/out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "status $status when SDL cannot start: $(cat "$scratch/out")"
[ "$(grep -c . "$scratch/out")" = 1 ] || fail "more than one line: $(cat "$scratch/out")"
[ ! -e "$XDG_RUNTIME_DIR/vorlix" ] || fail "the instance lock was taken"
echo "ok"
