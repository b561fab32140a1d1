#!/usr/bin/env bash
# CPU of the whole program under Xvfb with the clock screen in front, without the appointments
# box and with it over a calendar of 10 000 events (bench/make_calendar.sh), refreshed every
# 180 s (the default) and every 10 s (the shortest setting: three refreshes in each window).
# Medians of several runs; public tools only (bash, awk, xvfb-run, xdotool, /proc).
#   clock             ms of CPU (user + system) per window, no appointments
#   appts 180 s       the same with the appointments box, refresh every 180 s
#   appts 10 s        the same, refresh every 10 s
# Usage: bench/clock_appointments.sh [path/to/vorlix] [runs]   (runs: default 3)
# Environment: VORLIX_BENCH_SECONDS (window, default 30).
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

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

calendar=$(mktemp -d)
trap 'rm -rf "$calendar"' EXIT
mkdir -p "$calendar/vorlix/calendar"
"$top/bench/make_calendar.sh" "$calendar/vorlix/calendar/personal.ics" 10000

# One start on the clock screen; `settings` are extra registry lines. Prints the CPU of a window.
one_run() {
  local settings=$1 scratch pid before after
  scratch=$(mktemp -d)
  export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
  export XDG_DATA_HOME=$calendar
  mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n"bClkStartup"=hex(4):01\n%b' \
    "$settings" >"$XDG_CONFIG_HOME/vorlix/registry.reg"
  "$bin" >/dev/null 2>&1 &
  pid=$!
  timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name Vorlix >/dev/null
  sleep 2
  before=$(cpu_ms "$pid")
  sleep "$window_s"
  after=$(cpu_ms "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  echo $(( after - before ))
}

declare -a clock=() slow=() fast=()
for run in $(seq "$runs"); do
  clock+=("$(one_run '')")
  slow+=("$(one_run '"bClkShowNextAppt"=hex(4):01\n')")
  fast+=("$(one_run '"bClkShowNextAppt"=hex(4):01\n"iRefreshTime"=dword:0000000a\n')")
  echo "run $run: clock ${clock[-1]} ms, appts 180 s ${slow[-1]} ms, appts 10 s ${fast[-1]} ms" >&2
done
echo "clock per ${window_s} s (ms): $(printf '%s\n' "${clock[@]}" | median)"
echo "appts 180 s per ${window_s} s (ms): $(printf '%s\n' "${slow[@]}" | median)"
echo "appts 10 s per ${window_s} s (ms): $(printf '%s\n' "${fast[@]}" | median)"
