#!/usr/bin/env bash
# Vorlix beside xclock in interleaved rounds with ../shared/peers/measure.sh (each program in its
# own session under Xvfb, first paint seen by an outside X client, memory of every process of the
# session), then the medians and the ratios. Install what peers/README.md names first; none of it
# is needed to build or test the program.
# Usage: bench/side_by_side.sh path/to/vorlix [rounds]   (rounds: default 5)
# Environment: PEERS (default ../shared/peers beside the source tree), DNUM (X display, 83);
# VORLIX_BENCH_ENV (words NAME=VALUE for the program, e.g. VORLIX_HOST=sdl); VORLIX_BENCH_REGISTRY
# (registry lines the first start finds, e.g. '"bClkStartup"=hex(4):01' for the clock screen);
# VORLIX_BENCH_SCREENS=1 (after the idle window, switch through the three screens and measure
# memory again: the end.* figures).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:?path to the vorlix program}")
rounds=${2:-5}
peers=${PEERS:-$top/../shared/peers}
work=$(mktemp -d)
cp -r "$peers"/. "$work/"
rm -rf "$work/results" "$work/home"
# A fresh private home for every run, as a first start has, made without starting a process:
# the wrapper's time counts as the program's, and mktemp, mkdir and chmod cost about 8 ms here.
# The program makes its own folders (mode 0700) when they are missing.
cat >"$work/vorlix-wrap.sh" <<WRAP
#!/usr/bin/env bash
d=$work/homes/\$\$.\${EPOCHREALTIME/[.,]/}
export XDG_CONFIG_HOME=\$d/config XDG_STATE_HOME=\$d/state XDG_RUNTIME_DIR=\$d/run
export XDG_CACHE_HOME=\$d/cache XDG_DATA_HOME=\$d/data
export VORLIX_ZOOM=1 SDL_AUDIODRIVER=dummy ${VORLIX_BENCH_ENV:-}
# (Seeding the registry costs a mkdir, a process, in the measured time.)
if [ -n '${VORLIX_BENCH_REGISTRY:-}' ]; then
  mkdir -p "\$d/config/vorlix"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\\\Software\\\\Vorlix]\n%s\n' \
    '${VORLIX_BENCH_REGISTRY:-}' >"\$d/config/vorlix/registry.reg"
fi
exec "$bin"
WRAP
mkdir -p "$work/homes"
chmod +x "$work/vorlix-wrap.sh"
if [ "${VORLIX_BENCH_SCREENS:-0}" = 1 ]; then
  # Next Screen (the soft key at the bottom right) three times: stopwatches, clock, timers.
  next='xdotool mousemove --window $WIN 180 307 click 1 sleep 1'
  printf 'screens\t%s; %s; %s\n' "$next" "$next" "$next" >"$work/phases.tsv"
  export PHASES_FILE=$work/phases.tsv
fi
export DNUM=${DNUM:-83} RUNS=1 SETTLE_S=${SETTLE_S:-5} IDLE_S=${IDLE_S:-5}
for r in $(seq "$rounds"); do
  echo "round $r of $rounds" >&2
  OUT=$work/results/r$r "$work/measure.sh" xclock-analog-240x320 >/dev/null 2>&1
  OUT=$work/results/r$r "$work/measure.sh" custom vorlix vorlix -- "$work/vorlix-wrap.sh" >/dev/null 2>&1
done
cat "$work"/results/r*/raw.tsv >"$work/all.tsv"
python3 - "$work/all.tsv" <<'PY'
import collections, statistics as st, sys
d = collections.defaultdict(list)
for line in open(sys.argv[1]):
    peer, _, metric, value = line.rstrip('\n').split('\t')
    try:
        d[peer, metric].append(float(value))
    except ValueError:
        pass
print('| figure | xclock 240x320 | Vorlix | ratio |\n|-|-|-|-|')
for metric in ['paint_ms', 'settle.rss_all_kb', 'settle.pss_all_kb', 'settle.nproc',
               'end.rss_all_kb', 'end.pss_all_kb', 'end.hwm_all_kb']:
    if not d['vorlix', metric]:
        continue
    x, v = st.median(d['xclock-analog-240x320', metric]), st.median(d['vorlix', metric])
    print(f'| {metric} | {x:g} | {v:g} | {v / x:.2f} |')
PY
echo "raw figures: $work/all.tsv" >&2
