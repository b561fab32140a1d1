#!/usr/bin/env bash
# The desktop window: the program's icon and the desktop entry's window class; device settings
# that cannot be used are reported with what is used instead; a rotation keeps the whole screen
# on the desktop.
. "$(dirname "$0")/lib.sh"
root=$(xdotool getdisplaygeometry)
root_w=${root% *} root_h=${root#* }

# Icon and class; and without a session bus, no bus started beside the program.
start_program env -u DBUS_SESSION_BUS_ADDRESS VORLIX_SCREEN=tiny VORLIX_ZOOM=huge
sleep 0.5
for p in /proc/[0-9]*; do
  [ "${p#/proc/}" = "$pid" ] && continue
  if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
    fail "a process beside the program: $(cat "$p/comm")"
  fi
done
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no window icon"
class=$(grep '^StartupWMClass=' "$(dirname "$0")/../../packaging/org.vorlix.Vorlix.desktop" | cut -d= -f2)
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
xprop -id "$wid" WM_CLASS | grep -q "\"$class\"" || fail "class: $(xprop -id "$wid" WM_CLASS)"
# The unusable settings: a line each on standard error, and the defaults in use.
grep -q "VORLIX_SCREEN=tiny.*using 240x320" "$scratch/out" || fail "screen: $(cat "$scratch/out")"
grep -q "VORLIX_ZOOM=huge.*using" "$scratch/out" || fail "zoom: $(cat "$scratch/out")"
read -r w h < <(xdotool getwindowgeometry "$wid" | awk -F'[ x]+' '/Geometry/ {print $3, $4}')
[ $(( w * 4 )) = $(( h * 3 )) ] || fail "window ${w}x$h is not 240x320 zoomed"
kill "$pid"; wait_exit

# Landscape moved low on the desktop, then Ctrl+R: portrait must not leave the desktop.
start_program env VORLIX_SCREEN=320x240 VORLIX_ZOOM=2
xdotool windowmove "$wid" 40 $(( root_h - 480 ))
sleep 0.3
key ctrl+r
sleep 0.5
read -r x y < <(xdotool getwindowgeometry "$wid" | awk -F'[ ,]+' '/Position/ {print $3, $4}')
read -r w h < <(xdotool getwindowgeometry "$wid" | awk -F'[ x]+' '/Geometry/ {print $3, $4}')
[ "$h" -gt "$w" ] || fail "not rotated: ${w}x$h"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + w )) -le "$root_w" ] && [ $(( y + h )) -le "$root_h" ] ||
  fail "window ${w}x$h at $x,$y leaves the ${root_w}x$root_h desktop"
# The soft-key bar is painted where it now is.
zoom=$(( w / 240 ))
read -r r g b < <(pixel 5 310)
[ "$r $g $b" != "0 0 0" ] || fail "the soft-key bar is not painted"
kill "$pid"; wait_exit
echo "ok"
