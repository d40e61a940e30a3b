#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The windowed app beside the bare window (build/bench/bare_window), the two run in turn in the same
# call so that the machine's drift falls on both: the CPU of a scene left alone for 10 s (300 frames at
# 30 a second, start-up included) against the bare window clearing and presenting 300 frames, and exec
# to the first drawn frame and exit against the bare window's first frame. Under Xvfb (started here
# when no DISPLAY is set) with SDL's software renderer, as on a machine without a GPU. Per row: the
# median of the pairs' ratios, then the medians of Bibo's and the bare window's own figures, which are
# this machine's.
#   bash bench/window_bench.sh [build-dir] [pairs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-5}
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:$((100 + RANDOM % 800))
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
bibo=("$build/bibo" --store "$work/store.db")
bare=("$build/bench/bare_window")
# Runs the command once; prints its user + system CPU seconds and its wall seconds.
measure() {
  /usr/bin/time -f '%U %S %e' -o "$work/time" "$@" >/dev/null 2>&1 || true
  awk '{ print $1 + $2, $3 }' "$work/time"
}
# row LABEL FIELD FRAMES SCENE: Bibo on SCENE and the bare window for FRAMES frames, in turn; FIELD 1 is
# CPU seconds, 2 wall seconds.
row() {
  local label=$1 field=$2 frames=$3 scene=$4
  : >"$work/pairs"
  for _ in $(seq "$pairs"); do
    a=$(measure "${bibo[@]}" --scene "$scene" --frames "$frames" | cut -d' ' -f"$field")
    b=$(measure "${bare[@]}" --frames "$frames" | cut -d' ' -f"$field")
    echo "$a $b" >>"$work/pairs"
  done
  python3 - "$label" "$work/pairs" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[2]) if line.strip()]
a, b = statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows)
ratio = statistics.median(r[0] / r[1] for r in rows if r[1] > 0)
print(f"| {sys.argv[1]} | {ratio:.2f} | {a:.3f} s | {b:.3f} s |")
PY
}
printf '| Bibo beside the bare window | Bibo / bare (median of %d pairs) | Bibo, this machine | bare window, this machine |\n' "$pairs"
printf '| --- | --- | --- | --- |\n'
for scene in Start MainMenu2 "En Alphabit" Game; do
  row "CPU in 10 s, $scene left alone" 1 300 "$scene"
done
for scene in Start "En Alphabit" Anima Game; do
  row "exec to first frame and exit, $scene" 2 1 "$scene"
done
