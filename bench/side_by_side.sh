#!/usr/bin/env bash
# Vorlix beside xclock and oclock in interleaved rounds with ../shared/peers/measure.sh (each
# program in its own session under Xvfb, first paint seen by an outside X client, memory of every
# process of the session), then the medians and the ratios. Install what peers/README.md names
# first; none of it is needed to build or test the program.
# Usage: bench/side_by_side.sh path/to/vorlix [rounds] [path/to/another/vorlix...]
#   rounds: default 5. Further builds (e.g. the one before a change) are measured in the same
#   rounds, each right after the first, as vorlix-2, vorlix-3...
# Environment: PEERS (default ../shared/peers beside the source tree), DNUM (X display, 83);
# VORLIX_BENCH_ENV (words NAME=VALUE for the program, e.g. VORLIX_HOST=sdl); VORLIX_BENCH_REGISTRY
# (registry lines the first start finds, e.g. '"bClkStartup"=hex(4):01' for the clock screen);
# VORLIX_BENCH_SCREENS=1 (after the idle window, switch through the three screens and measure
# memory again: the end.* figures).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bins=("$(realpath "${1:?path to the vorlix program}")")
rounds=${2:-5}
for extra in "${@:3}"; do bins+=("$(realpath "$extra")"); done
peers=${PEERS:-$top/../shared/peers}
work=$(mktemp -d)
cp -r "$peers"/. "$work/"
rm -rf "$work/results" "$work/home"
# The program is started as the peers are, with no wrapper between: measure.sh gives every start
# a fresh private home (XDG_* folders included) and writes SEED_REG into its settings file before
# the clock starts; the rest of the environment reaches the program as it is. (A bash wrapper
# costs about 2 ms of every first paint, counted as the program's.)
export VORLIX_ZOOM=1 SDL_AUDIODRIVER=dummy
for word in ${VORLIX_BENCH_ENV:-}; do export "${word?}"; done
export SEED_REG=${VORLIX_BENCH_REGISTRY:-}
if [ "${VORLIX_BENCH_SCREENS:-0}" = 1 ]; then
  # Next Screen (the soft key at the bottom right) three times: stopwatches, clock, timers.
  next='xdotool mousemove --window $WIN 180 307 click 1 sleep 1'
  printf 'screens\t%s; %s; %s\n' "$next" "$next" "$next" >"$work/phases.tsv"
  export PHASES_FILE=$work/phases.tsv
fi
export DNUM=${DNUM:-83} RUNS=1 SETTLE_S=${SETTLE_S:-5} IDLE_S=${IDLE_S:-5}
names=()
for i in "${!bins[@]}"; do names+=("$([ "$i" = 0 ] && echo vorlix || echo "vorlix-$((i + 1))")"); done
for r in $(seq "$rounds"); do
  echo "round $r of $rounds" >&2
  # The peers know nothing of PHASES_FILE and SEED_REG; measure.sh reads them only for custom runs.
  OUT=$work/results/r$r "$work/measure.sh" xclock-analog-240x320 oclock >/dev/null 2>&1
  for i in "${!bins[@]}"; do
    OUT=$work/results/r$r "$work/measure.sh" custom "${names[$i]}" vorlix -- "${bins[$i]}" \
      >/dev/null 2>&1
  done
done
cat "$work"/results/r*/raw.tsv >"$work/all.tsv"
python3 - "$work/all.tsv" "${names[@]}" <<'PY'
import collections, statistics as st, sys
d = collections.defaultdict(list)
for line in open(sys.argv[1]):
    peer, _, metric, value = line.rstrip('\n').split('\t')
    try:
        d[peer, metric].append(float(value))
    except ValueError:
        pass
ours = sys.argv[2:]
peers = ['xclock-analog-240x320', 'oclock']
head = ['xclock 240x320', 'oclock'] + [f'{o} (/xclock, /oclock)' for o in ours]
print('| figure | ' + ' | '.join(head) + ' |\n|-' + '|-' * len(head) + '|')
for metric in ['paint_ms', 'map_ms', 'settle.rss_all_kb', 'settle.pss_all_kb', 'settle.nproc',
               'end.rss_all_kb', 'end.pss_all_kb', 'end.hwm_all_kb']:
    if not d[ours[0], metric]:
        continue
    x, o = (st.median(d[p, metric]) for p in peers)
    cells = [f'{x:g}', f'{o:g}']
    for name in ours:
        v = st.median(d[name, metric])
        cells.append(f'{v:g} ({v / x:.2f}, {v / o:.2f})')
    print(f'| {metric} | ' + ' | '.join(cells) + ' |')
PY
echo "raw figures: $work/all.tsv" >&2
