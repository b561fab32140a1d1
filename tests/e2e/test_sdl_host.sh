#!/usr/bin/env bash
# The SDL host (the window on Wayland desktops) on X11, so that it keeps working where the tests
# run: it starts, shows the device screen, takes a real click, and ends by File > Exit with 0.
. "$(dirname "$0")/lib.sh"
start_program env VORLIX_HOST=sdl SDL_VIDEODRIVER=x11
grep -q libSDL2 "/proc/$pid/maps" || fail "not the SDL host"

read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "173 187 222" ] || fail "timers colour is $r $g $b"
soft_key next
read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "61 65 239" ] || fail "stopwatch colour is $r $g $b"

soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code: $(cat "$scratch/out")"
echo "ok"
