#!/usr/bin/env bash
# Whole-program figures under Xvfb, medians of several runs, measured with public tools only
# (bash, /proc, xdotool):
#   first frame  ms from exec to the first frame the host presents (the host prints the moment
#                when VORLIX_TRACE_FIRST_FRAME=1; wall clock on both sides)
#   resident     peak resident set (VmHWM) in MB after the program settled
#   idle CPU     ms of CPU (user + system) over 30 s on the timers screen
#   busy CPU     ms of CPU over 30 s with the three timers running
# Usage: bench/whole_program.sh [path/to/vorlix] [runs]   (runs: default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/release/vorlix}
runs=${2:-5}
window_s=${VORLIX_BENCH_SECONDS:-30}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x800x24" "$0" "$@"
fi

ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2] + a[NR/2+1]) / 2)}'; }

one_run() {
  local mode=$1 scratch pid start frame wid
  scratch=$(mktemp -d)
  export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  start=$(date +%s%N)
  VORLIX_TRACE_FIRST_FRAME=1 "$bin" 2>"$scratch/trace" &
  pid=$!
  for _ in $(seq 200); do grep -q first-frame "$scratch/trace" 2>/dev/null && break; sleep 0.02; done
  frame=$(awk '/first-frame/ {print $2}' "$scratch/trace")
  echo "frame $(( (frame - start) / 1000000 ))"
  sleep 2
  if [ "$mode" = busy ]; then
    wid=$(xdotool search --sync --onlyvisible --name Vorlix | head -1)
    "$top/bench/start_timers.sh" "$wid"
    sleep 1
  fi
  local before after
  before=$(cpu_ms "$pid")
  sleep "$window_s"
  after=$(cpu_ms "$pid")
  echo "cpu $(( after - before ))"
  echo "rss $(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$scratch"
}

declare -a frames rss idle busy
for i in $(seq "$runs"); do
  out=$(one_run idle)
  frames+=("$(awk '/frame/ {print $2}' <<<"$out")")
  idle+=("$(awk '/cpu/ {print $2}' <<<"$out")")
  rss+=("$(awk '/rss/ {print $2}' <<<"$out")")
  out=$(one_run busy)
  busy+=("$(awk '/cpu/ {print $2}' <<<"$out")")
done
echo "first frame (ms):          $(printf '%s\n' "${frames[@]}" | median)"
echo "peak resident (MB):        $(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
echo "CPU idle per ${window_s} s (ms):    $(printf '%s\n' "${idle[@]}" | median)"
echo "CPU 3 timers per ${window_s} s (ms): $(printf '%s\n' "${busy[@]}" | median)"
