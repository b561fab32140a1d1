#!/usr/bin/env bash
# The installed program (VORLIX_BIN=/usr/bin/vorlix) starts, shows its window and ends through
# File > Exit with 0.
. "$(dirname "$0")/../e2e/lib.sh"
start_program
read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "173 187 222" ] || fail "timers colour is $r $g $b"
soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "installed program: ok"
