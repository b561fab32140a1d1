#!/usr/bin/env bash
# CPU of the real program over a window with the clock screen in front and nothing running, in
# each layout (digital, analog, both), medians of several runs, under Xvfb:
#   bench/clock_screen.sh [path/to/vorlix] [runs]      (runs: default 3)
# CPU is the sum over the program's threads of the time on CPU from /proc/<pid>/task/*/schedstat
# (nanoseconds), so figures below the 10 ms clock tick of /proc/<pid>/stat show.
# Environment: VORLIX_BENCH_SECONDS (window, default 30); VORLIX_CLOCK_EXTRA (more registry lines,
# for example the appointments switch) is added to every layout; VORLIX_CLOCK_LAYOUTS picks layouts
# (default "digital analog both").
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/vorlix}
runs=${2:-3}
window_s=${VORLIX_BENCH_SECONDS:-30}
[ -x "$bin" ] || { echo "no program at $bin (pass its path)" >&2; exit 2; }
bin=$(realpath "$bin")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x800x24" "$0" "$bin" "$runs"
fi

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

declare -A layouts=(
  [digital]='"bClkDigitalClock"=hex(4):01\n"bClkAnalogClock"=hex(4):00\n'
  [analog]='"bClkDigitalClock"=hex(4):00\n"bClkAnalogClock"=hex(4):01\n'
  [both]='"bClkDigitalClock"=hex(4):01\n"bClkAnalogClock"=hex(4):01\n'
)

one_run() {
  local settings=$1 scratch pid before after
  scratch=$(mktemp -d)
  export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
  mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bClkStartup"=hex(4):01\n%b%b' \
    "$settings" "${VORLIX_CLOCK_EXTRA:-}" >"$XDG_CONFIG_HOME/vorlix/registry.reg"
  "$bin" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --pid "$pid" --name Vorlix >/dev/null
  sleep 3
  before=$(cpu_ns "$pid")
  sleep "$window_s"
  after=$(cpu_ns "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  sleep 1
  awk -v a="$after" -v b="$before" 'BEGIN {printf "%.1f\n", (a - b) / 1e6}'
}

for name in ${VORLIX_CLOCK_LAYOUTS:-digital analog both}; do
  results=()
  for _ in $(seq "$runs"); do
    results+=("$(one_run "${layouts[$name]}")")
    echo "$name: ${results[-1]} ms" >&2
  done
  printf 'CPU per %s s, clock screen, %s: %s ms\n' "$window_s" "$name" \
    "$(printf '%s\n' "${results[@]}" | median)"
done
