#!/usr/bin/env bash
# On an X11 desktop the program's own window needs no SDL: libSDL2 comes into the process with the
# first sound, which then plays through SDL audio (its disk driver here, which writes what would
# be heard into a file).
. "$(dirname "$0")/lib.sh"
mkdir -p "$XDG_CONFIG_HOME/vorlix"
chime=$(cd "$(dirname "$0")/../.." && pwd)/data/alarm-chime.wav
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"pAlarmName"="%s"\n' \
  "$chime" >"$XDG_CONFIG_HOME/vorlix/registry.reg"
played=$scratch/played.raw
start_program env -u VORLIX_HOST -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$played"
! grep -q libSDL2 "/proc/$pid/maps" || fail "SDL is in the process before any sound"

tap 107 77   # timer 1's play button
sleep 3      # the chime (1.7 s) ends and the device closes, which flushes the file
grep -q libSDL2 "/proc/$pid/maps" || fail "SDL was not loaded for the sound"
[ -s "$played" ] && [ "$(tr -d '\0' <"$played" | head -c 1 | wc -c)" = 1 ] ||
  fail "nothing was played: $(cat "$scratch/out")"

soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo "ok"
