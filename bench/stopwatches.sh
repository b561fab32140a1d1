#!/usr/bin/env bash
# CPU and wake-ups of the whole program under Xvfb with three timers running, and with three
# stopwatches running beside them, in the same run so that the machine's noise cancels in the
# ratio. Medians of several runs; public tools only (bash, xvfb-run, xdotool, /proc).
#   timers        ms of CPU (user + system) per window, three timers running
#   all six       the same with the three stopwatches running too (the stopwatch screen shown)
#   ratio         all six / timers
#   wake-ups/s    voluntary context switches of all the program's threads per second, all six
#                 running: each one is a thread that slept and was woken
#   floor         the stopwatches' design alone (bench/WakeFloor.cpp: three timing threads and
#                 a window thread that puts each update), for the same window in the same
#                 Xvfb after the program has ended: the least that all six can cost here
#   all six / floor
#   aligned floor the same with the three threads waiting for the points of one grid
#                 (wake_floor --aligned), as the program's timing threads do
#   all six / aligned floor
#   one stopwatch ms of CPU per window of a start with only stopwatch 1 running (no timers)
#   window thread the window thread's share of all six and of one stopwatch; the rest is the
#                 timing threads' and the clock thread's
# Usage: bench/stopwatches.sh [path/to/vorlix] [runs]   (runs: default 3)
# Environment: VORLIX_BENCH_SECONDS (window, default 30), VORLIX_BENCH_LONG (a 60 s window too,
# default 1), VORLIX_BENCH_FLOOR (the floor program; default bench/wake_floor beside the
# program; without it the floor lines are left out), VORLIX_BENCH_ONE (the one-stopwatch start
# too, default 1).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$top/build/vorlix}
runs=${2:-3}
window_s=${VORLIX_BENCH_SECONDS:-30}
long=${VORLIX_BENCH_LONG:-1}
one=${VORLIX_BENCH_ONE:-1}
[ -x "$bin" ] || { echo "no program at $bin (pass its path)" >&2; exit 2; }
bin=$(realpath "$bin")
floor=${VORLIX_BENCH_FLOOR:-$(dirname "$bin")/bench/wake_floor}
if [ ! -x "$floor" ]; then
  echo "no floor program at $floor: its lines are left out" >&2
  floor=
fi

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 800x800x24" "$0" "$bin" "$runs"
fi

# CPU of every thread the process has now, in ms from the nanoseconds of schedstat (the clock
# ticks of /proc/<pid>/stat are 10 ms, too coarse for the three timers' window). No thread ends
# inside a window.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s / 1e6}'; }
# The same of the window thread alone (the process's first thread).
window_ms() { awk '{printf "%d", $1 / 1e6}' /proc/"$1"/task/"$1"/schedstat 2>/dev/null; }
# Voluntary switches of every thread the process has now (threads that ended are not counted,
# so the windows are taken while the stopwatches run).
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# A fresh start of the program in a scratch home (sets pid, wid and scratch), and its end.
start_program() {
  scratch=$(mktemp -d)
  export XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/run
  mkdir -p "$XDG_CONFIG_HOME/vorlix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  # An hour on each timer: none reaches zero inside the windows. One header, then the values,
  # as a settings file the program wrote itself looks.
  {
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Vorlix]\n'
    printf '%s\n' '"nHrs1"=dword:00000001' '"nHrs2"=dword:00000001' '"nHrs3"=dword:00000001'
  } >"$XDG_CONFIG_HOME/vorlix/registry.reg"
  "$bin" >/dev/null 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name Vorlix | head -1)
  sleep 2
}
end_program() {
  kill "$pid"; wait "$pid" 2>/dev/null || true
  sleep 1
  rm -rf "$scratch"
}

# One start: three timers for a window, then the stopwatches too for a window; prints
# "timers", "six" and "wakeups" lines; then a start with stopwatch 1 alone ("one"), and the
# floors.
one_run() {
  local seconds=$1 pid wid before after w0 w1 win0 win1
  start_program
  "$top/bench/start_timers.sh" "$wid"
  sleep 1
  before=$(cpu_ms "$pid")
  sleep "$seconds"
  after=$(cpu_ms "$pid")
  echo "timers $(( after - before ))"
  "$top/bench/start_stopwatches.sh" "$wid"
  sleep 1
  before=$(cpu_ms "$pid")
  win0=$(window_ms "$pid")
  w0=$(wakeups "$pid")
  sleep "$seconds"
  after=$(cpu_ms "$pid")
  win1=$(window_ms "$pid")
  w1=$(wakeups "$pid")
  echo "six $(( after - before ))"
  echo "sixwindow $(( win1 - win0 ))"
  echo "wakeups $(( (w1 - w0) / seconds ))"
  end_program
  if [ -n "$one" ] && [ "$one" != 0 ]; then
    start_program
    "$top/bench/start_stopwatches.sh" "$wid" 1
    sleep 1
    before=$(cpu_ms "$pid")
    win0=$(window_ms "$pid")
    sleep "$seconds"
    after=$(cpu_ms "$pid")
    win1=$(window_ms "$pid")
    echo "one $(( after - before ))"
    echo "onewindow $(( win1 - win0 ))"
    end_program
  fi
  if [ -n "$floor" ]; then
    # The floor prints ms per 30 s.
    "$floor" --seconds "$seconds" |
      awk -v s="$seconds" -F': ' '/^process/ {printf "floor %d\n", $2 * s / 30 + 0.5}'
    "$floor" --seconds "$seconds" --aligned |
      awk -v s="$seconds" -F': ' '/^process/ {printf "aligned %d\n", $2 * s / 30 + 0.5}'
  fi
}

field() { awk -v k="$1" '$1 == k {print $2}' <<<"$2"; }
report() {
  local seconds=$1; shift
  local -a timers=() six=() ratio=() wake=() floors=() overFloor=() aligned=() overAligned=() ones=()
  local -a sixWindow=() oneWindow=()
  for i in $(seq "$runs"); do
    out=$(one_run "$seconds")
    timers+=("$(field timers "$out")")
    six+=("$(field six "$out")")
    wake+=("$(field wakeups "$out")")
    sixWindow+=("$(field sixwindow "$out")")
    ratio+=("$(awk -v a="${six[-1]}" -v b="${timers[-1]}" 'BEGIN {printf "%.2f", b ? a / b : 0}')")
    local line="run $i (${seconds} s): timers ${timers[-1]} ms, all six ${six[-1]} ms (window thread ${sixWindow[-1]}), ratio ${ratio[-1]}, wake-ups ${wake[-1]}/s"
    if [ "$one" != 0 ]; then
      ones+=("$(field one "$out")")
      oneWindow+=("$(field onewindow "$out")")
      line+=", one stopwatch ${ones[-1]} ms (window thread ${oneWindow[-1]})"
    fi
    if [ -n "$floor" ]; then
      floors+=("$(field floor "$out")")
      overFloor+=("$(awk -v a="${six[-1]}" -v b="${floors[-1]}" 'BEGIN {printf "%.2f", b ? a / b : 0}')")
      aligned+=("$(field aligned "$out")")
      overAligned+=("$(awk -v a="${six[-1]}" -v b="${aligned[-1]}" 'BEGIN {printf "%.2f", b ? a / b : 0}')")
      line+=", floor ${floors[-1]} ms, all six / floor ${overFloor[-1]}"
      line+=", aligned floor ${aligned[-1]} ms, all six / aligned floor ${overAligned[-1]}"
    fi
    echo "$line" >&2
  done
  echo "CPU 3 timers per ${seconds} s (ms):                 $(printf '%s\n' "${timers[@]}" | median)"
  echo "CPU 3 timers + 3 stopwatches per ${seconds} s (ms): $(printf '%s\n' "${six[@]}" | median)"
  echo "ratio to 3 timers (${seconds} s):                   $(printf '%s\n' "${ratio[@]}" | median)"
  echo "wake-ups per second, all six:               $(printf '%s\n' "${wake[@]}" | median)"
  printf '%-44s%s\n' "window thread of all six (ms):" "$(printf '%s\n' "${sixWindow[@]}" | median)"
  if [ "$one" != 0 ]; then
    printf '%-44s%s\n' "CPU 1 stopwatch per ${seconds} s (ms):" "$(printf '%s\n' "${ones[@]}" | median)"
    printf '%-44s%s\n' "window thread of 1 stopwatch (ms):" "$(printf '%s\n' "${oneWindow[@]}" | median)"
  fi
  if [ -n "$floor" ]; then
    printf '%-44s%s\n' "floor, design only (ms per ${seconds} s):" "$(printf '%s\n' "${floors[@]}" | median)"
    printf '%-44s%s\n' "all six / floor (${seconds} s):" "$(printf '%s\n' "${overFloor[@]}" | median)"
    printf '%-44s%s\n' "aligned floor, one grid (ms per ${seconds} s):" "$(printf '%s\n' "${aligned[@]}" | median)"
    printf '%-44s%s\n' "all six / aligned floor (${seconds} s):" "$(printf '%s\n' "${overAligned[@]}" | median)"
  fi
}

report "$window_s"
if [ "$long" = 1 ]; then report 60; fi
