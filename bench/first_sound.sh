#!/usr/bin/env bash
# The first sound of a program that has not loaded SDL (first_sound_bench), in fresh starts:
# the medians of loading libSDL2, of the first play and of a later one, all on the playing thread.
# Usage: bench/first_sound.sh path/to/first_sound_bench [runs]   (runs: default 7)
# SDL picks the audio driver as the program would (SDL_AUDIODRIVER=dummy where there is no sound
# server).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:?path to first_sound_bench}
runs=${2:-7}
for _ in $(seq "$runs"); do "$bin" "$top/data/alarm-beep.wav" 2>/dev/null || true; done | awk '
  /first play failed/ { failed++; next }
  /^load/ { load[n] = $2; first[n] = $6; later[n] = $10; grow[n] = $15 - $13; n++ }
  function median(a,   i, j, t) {
    for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[int(n / 2)] : (a[n / 2 - 1] + a[n / 2]) / 2
  }
  END {
    if (failed) print failed " starts played nothing (no audio output?)"
    if (!n) exit 1
    printf "%d starts: load %.1f ms, first play %.1f ms, later play %.1f ms, resident +%.1f MB\n",
      n, median(load), median(first), median(later), median(grow) / 1024
  }'
