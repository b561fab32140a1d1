#!/usr/bin/env bash
# Whole-program figures under Xvfb, medians of several runs, measured with public tools only
# (bash, xvfb-run, xdotool, /proc):
#   first frame   ms from exec to the first frame the host presented (the host prints the moment
#                 when VORLIX_TRACE_FIRST_FRAME=1; wall clock on both sides)
#   resident      peak resident set (VmHWM) in MB at the end of the idle window
#   idle CPU      ms of CPU (user + system) over the window on the timers screen, nothing running
#   busy CPU      ms of CPU over the window with the three timers running
#   busy 60 s     ms of CPU over 60 s with the three timers running (VORLIX_BENCH_LONG=0 skips it)
# Usage: bench/whole_program.sh [path/to/vorlix] [runs]   (runs: default 5)
# Environment: VORLIX_BENCH_SECONDS (window, default 30), VORLIX_BENCH_LONG (default 1).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/vorlix}
runs=${2:-5}
window_s=${VORLIX_BENCH_SECONDS:-30}
long=${VORLIX_BENCH_LONG:-1}
[ -x "$bin" ] || { echo "no program at $bin (pass its path)" >&2; exit 2; }
bin=$(realpath "$bin")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x800x24" "$0" "$bin" "$runs"
fi

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
ns_from_epochrealtime() { local s=${1%[.,]*} f=${1#*[.,]}; echo $(( s * 1000000000 + 10#$f * 1000 )); }

# One start of the program in a fresh home; prints "frame", "cpu" and "rss" lines.
#   mode: idle | busy; seconds: length of the CPU window.
one_run() {
  local mode=$1 seconds=$2 scratch pid line frame start wid before after
  scratch=$(mktemp -d)
  export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
  mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  if [ "$mode" = busy ]; then
    # An hour on each timer: none reaches zero inside the window.
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n%s\n' \
      '"nHrs1"=dword:00000001' '"nHrs2"=dword:00000001' '"nHrs3"=dword:00000001' \
      >"$XDG_CONFIG_HOME/vorlix/registry.reg"
  fi
  # The trace arrives on a pipe that the script blocks on; a reader keeps draining it afterwards.
  mkfifo "$scratch/trace"
  ( start=$EPOCHREALTIME; echo "$start" >"$scratch/start"; VORLIX_TRACE_FIRST_FRAME=1 exec "$bin" ) \
    2>"$scratch/trace" >/dev/null &
  pid=$!
  exec {trace}<"$scratch/trace"
  frame=
  while read -r -t 10 -u "$trace" line; do
    case $line in first-frame\ *) frame=${line#first-frame }; break ;; esac
  done
  cat <&"$trace" >/dev/null &
  local drain=$!
  exec {trace}<&-
  if [ -n "$frame" ]; then
    start=$(ns_from_epochrealtime "$(cat "$scratch/start")")
    echo "frame $(( (frame - start) / 1000 ))"   # microseconds
  fi
  sleep 2
  if [ "$mode" = busy ]; then
    wid=$(xdotool search --sync --onlyvisible --pid "$pid" --name Vorlix | head -1)
    "$top/bench/start_timers.sh" "$wid"
    sleep 1
  fi
  before=$(cpu_ms "$pid")
  sleep "$seconds"
  after=$(cpu_ms "$pid")
  echo "cpu $(( after - before ))"
  echo "rss $(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")"
  if [ -n "${VORLIX_BENCH_KEEP:-}" ]; then cat "/proc/$pid/smaps_rollup" >&2; fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # Let the X server take the last window down before the next start measures its own: starting
  # while it still frees the old window's resources adds 20 to 30 ms to the next first frame.
  sleep 1
  wait "$drain" 2>/dev/null || true
  rm -rf "$scratch"
}

field() { awk -v k="$1" '$1 == k {print $2}' <<<"$2"; }

declare -a frames=() rss=() idle=() busy=() busy60=()
for i in $(seq "$runs"); do
  out=$(one_run idle "$window_s")
  frames+=("$(field frame "$out")")
  idle+=("$(field cpu "$out")")
  rss+=("$(field rss "$out")")
  out=$(one_run busy "$window_s")
  busy+=("$(field cpu "$out")")
  if [ "$long" = 1 ]; then
    out=$(one_run busy 60)
    busy60+=("$(field cpu "$out")")
  fi
  echo "run $i: frame ${frames[-1]} us, rss ${rss[-1]} MB, idle ${idle[-1]} ms, busy ${busy[-1]} ms${busy60:+, busy 60 s ${busy60[-1]} ms}" >&2
done
frame_ms=$(printf '%s\n' "${frames[@]}" | median | awk '{printf "%.1f", $1 / 1000}')
echo "first frame (ms):                 $frame_ms"
echo "peak resident VmHWM (MB):         $(printf '%s\n' "${rss[@]}" | median)"
echo "CPU idle per ${window_s} s (ms):          $(printf '%s\n' "${idle[@]}" | median)"
echo "CPU 3 timers per ${window_s} s (ms):      $(printf '%s\n' "${busy[@]}" | median)"
if [ "$long" = 1 ]; then
  echo "CPU 3 timers per 60 s (ms):       $(printf '%s\n' "${busy60[@]}" | median)"
fi
