#!/usr/bin/env bash
# Checks the layer rules of DESIGN.md in the includes: each folder may include only itself and the
# layers below it, and the program's window-free files only the kernel and each other. Prints
# every include that breaks a rule and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

kernel="platform/kernel/"
gdi="$kernel platform/gdi/"
user="$gdi platform/host/Host.h platform/user/"
shell="$user platform/shell/"
toolkit="$shell platform/toolkit/"
pim="$kernel platform/pim/"
program="$toolkit platform/pim/ app/ timers/ stopwatch/ clock/ dialogs/ controls/ res/"
# The program's logic that needs no window: it may include the kernel and each other only, so
# that it stays testable by tables without a screen. A file that comes to need a window belongs
# beside its screen instead.
windowfree=(
  app/ClockAlarm.h app/ProcessValues.h app/ProcessValues.cpp app/SettingRanges.h
  app/SettingRanges.cpp app/SettingsSnapshot.h
  stopwatch/StopwatchState.h stopwatch/StopwatchState.cpp stopwatch/StopwatchMath.h
  stopwatch/StopwatchMath.cpp stopwatch/LapFile.h stopwatch/LapFile.cpp stopwatch/PaceLapBeep.h
  stopwatch/PaceLapBeep.cpp
  clock/AppointmentLines.h clock/AppointmentLines.cpp clock/ClockFace.h clock/ClockFace.cpp
  clock/ClockGeometry.h clock/ClockGeometry.cpp
  dialogs/ChosenFile.h dialogs/ChosenFile.cpp dialogs/FileDlgMode.h dialogs/FileDlgMode.cpp
  dialogs/SequenceFile.h dialogs/SequenceFile.cpp dialogs/SoundPath.h dialogs/SoundPath.cpp
  controls/ColourPopupLayout.h controls/ColourPopupLayout.cpp
  res/resource.h res/ProgramResources.h
)

# folder (or file) | what its files may include (prefixes of paths from the source root); the
# first rule that names a file is the one it keeps.
rules=(
  "platform/kernel|$kernel"
  "platform/gdi|$gdi"
  "platform/pim|$pim"
  "platform/host/Host.h|$gdi platform/host/Host.h"
  "platform/host/Host.cpp|$gdi platform/host/Host.h"
  "platform/user|$user"
  "platform/shell|$shell"
  "platform/toolkit|$toolkit"
  "platform/host/headless|$user platform/host/headless/"
  "platform/host/WindowFit.h|platform/host/WindowFit.h"
  "platform/host/WindowFit.cpp|platform/host/WindowFit.h"
  "platform/host/DesktopScale.h|platform/host/DesktopScale.h"
  "platform/host/DesktopScale.cpp|platform/host/DesktopScale.h"
  "platform/host/InputTracker.h|$gdi platform/host/Host.h"
  "platform/host/InputTracker.cpp|$gdi platform/host/Host.h platform/host/InputTracker.h platform/host/WindowFit.h"
  "platform/host/sdl|$user platform/host/WindowFit.h platform/host/DesktopScale.h platform/host/InputTracker.h platform/host/sdl/"
  "platform/host/x11|$user platform/host/WindowFit.h platform/host/DesktopScale.h platform/host/InputTracker.h platform/host/x11/"
  "platform/host/HostFactory.cpp|platform/host/"
  # The timers' arithmetic is a library of its own: the kernel's types alone.
  "timers/TimerState.h|platform/kernel/Types.h"
  "timers/TimerMath.h|timers/TimerState.h"
  "timers/TimerMath.cpp|timers/TimerMath.h"
  "timers/WakeupRules.h|timers/TimerState.h"
  "timers/WakeupRules.cpp|timers/WakeupRules.h"
)
for file in "${windowfree[@]}"; do
  rules+=("$file|$kernel timers/TimerState.h ${windowfree[*]}")
done
rules+=(
  "app/main|app/ platform/host/Host.h platform/kernel/"
  "app|$program"
  "timers|$program"
  "stopwatch|$program"
  "clock|$program"
  "dialogs|$program"
  "controls|$program"
  "res|$program"
)

status=0
declare -A checked=()
for rule in "${rules[@]}"; do
  place=${rule%%|*}
  read -r -a allowed <<<"${rule#*|}"
  while IFS= read -r file; do
    [ -n "${checked[$file]:-}" ] && continue
    checked[$file]=1
    while IFS= read -r line; do
      included=${line#*\"}
      included=${included%%\"*}
      # Headers beside the file and generated headers carry no folder.
      [[ $included == */* ]] || continue
      ok=0
      for prefix in "${allowed[@]}"; do
        [[ $included == "$prefix"* ]] && ok=1 && break
      done
      if [ $ok -eq 0 ]; then
        echo "$file includes $included, which its layer may not include"
        status=1
      fi
    done < <(grep -E '^\s*#\s*include\s+"' "$file" || true)
  done < <(if [ -d "$place" ]; then find "$place" -name '*.cpp' -o -name '*.h'; else echo "$place"; fi)
  # A file named by a rule that is gone (moved, renamed) would otherwise hold nothing.
  if [ ! -e "$place" ]; then
    echo "$place is named by a rule here but does not exist"
    status=1
  fi
done
exit $status
