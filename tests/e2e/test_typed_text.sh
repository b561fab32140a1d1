#!/usr/bin/env bash
# Text typed on the desktop's keyboard reaches an edit field whole, whatever the layout gives:
# Cyrillic, Greek, the euro sign and an emoji typed into the sequence chooser's file name (as
# xdotool types them, through the X server's key map) name the file that is written.
. "$(dirname "$0")/lib.sh"
export HOME=$scratch/home  # the chooser starts in the home folder
mkdir -p "$HOME"
start_program
soft_key file
key Down    # "Save timer sequence"
key Return
sleep 1
key End
xdotool key --repeat 5 BackSpace  # "*.sts"
name="жук αβ €😀.sts"
xdotool type --delay 150 "$name"
sleep 0.5
key Return
for _ in $(seq 30); do [ -e "$HOME/$name" ] && break; sleep 0.1; done
[ -e "$HOME/$name" ] || fail "no file \"$name\": $(ls "$HOME")"
soft_key file
key Up
key Return
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code: $(cat "$scratch/out")"
echo "ok"
