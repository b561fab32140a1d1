#!/usr/bin/env bash
# The real program starts, shows the device screen, switches screens by real clicks, sends a
# second start back to the first instance, and ends through File > Exit with exit code 0.
. "$(dirname "$0")/lib.sh"
start_program
[ "$zoom" -ge 1 ] || fail "zoom"

# The timers screen is in the timers' colour; Next Screen shows the stopwatches' colour.
read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "173 187 222" ] || fail "timers colour is $r $g $b"
soft_key next
read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "61 65 239" ] || fail "stopwatch colour is $r $g $b"
soft_key next
soft_key next
read -r r g b < <(pixel 5 85)
[ "$r $g $b" = "173 187 222" ] || fail "back on the timers screen: $r $g $b"

# A second start hands over to the first and ends at once with 0.
timeout 10 "$VORLIX_BIN" || fail "second start did not end with 0"
kill -0 "$pid" || fail "first instance gone"

soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
