#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The windowed app beside the bare window (build/bench/bare_window), the two run in turn in the same
# call so that the machine's drift falls on both: the CPU of a scene left alone for 10 s (300 frames at
# 30 a second, start-up included) against the bare window clearing and presenting 300 frames; exec to the
# first frame on the screen, and to the first with every picture of the start screen in it (the app's log
# says when), against exec to the bare window's first frame; and the share of a core a scene
# takes once started (from its 4th second to its 14th) beside the bare window in the same 10 s, for the
# stage beside the bare window also moving one texture of the dancing character's size. Under Xvfb (started here
# when no DISPLAY is set) with SDL's software renderer, as on a machine without a GPU. Per row: the
# median of the pairs' ratios, then the medians of Bibo's and the bare window's own figures, which are
# this machine's. With a third argument, only the rows whose label holds that text are run.
#   bash bench/window_bench.sh [build-dir] [pairs] [row-text]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-5}
only=${3:-}
work=$(mktemp -d)
source bench/display.sh
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# The pictures a run keeps for the next go to a cache of this call's own.
export XDG_CACHE_HOME="$work/cache"
bibo=("$build/bibo" --store "$work/store.db")
bare=("$build/bench/bare_window")
# Runs the command once; prints its user + system CPU seconds and its wall seconds (to the microsecond:
# time's own wall clock counts hundredths).
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%U %S' -o "$work/time" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  awk -v wall="$((end - start))" '{ print $1 + $2, wall / 1e9 }' "$work/time"
}
# Starts the command, lets it run 4 s, and prints the % of a core it takes over the next 10 s.
steady() {
  "$@" >/dev/null 2>&1 &
  local pid=$! a b
  sleep 4
  a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep 10
  b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" 'BEGIN { print (b - a) / hz * 10 }'
}
# seconds_row LABEL: the table row of the pairs of seconds in "$work/pairs" (Bibo's, the bare window's):
# the median of their ratios, then the medians of each.
seconds_row() {
  python3 - "$1" "$work/pairs" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[2]) if line.strip()]
a, b = statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows)
ratio = statistics.median(r[0] / r[1] for r in rows if r[1] > 0)
print(f"| {sys.argv[1]} | {ratio:.2f} | {a:.3f} s | {b:.3f} s |")
PY
}
# until_line TEXT COMMAND...: the wall seconds from starting the command to the first line of its standard
# output holding TEXT; the command is then stopped.
until_line() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
text, command = sys.argv[1], sys.argv[2:]
start = time.perf_counter()
process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
took = float("nan")
for line in process.stdout:
    if text in line:
        took = time.perf_counter() - start
        break
process.kill()
process.wait()
print(took)
PY
}
# start_row LABEL SCENE TEXT kept|none [BARE-ARGS...]: exec to the log line holding TEXT of Bibo started on
# SCENE, with the pictures kept by an earlier run or none (a first run), beside exec to the bare window's
# first frame, in turn. Every run starts from the progress of one earlier launch, so none of them is a
# launch that asks for a rating (its dialog's pictures would join the screen).
start_row() {
  local label=$1 scene=$2 text=$3 kept=$4 cache="$work/start-cache" store="$work/start"
  shift 4
  [[ $label == *"$only"* ]] || return 0
  : >"$work/pairs"
  rm -rf "$cache" "$store" && mkdir "$store"
  # A minute, so that every picture is rasterized and kept.
  XDG_CACHE_HOME=$cache until_line "every picture is on the screen" "$build/bibo" --store "$store/first.db" \
    --scene "$scene" --frames 1800 --log /dev/stdout >/dev/null
  for _ in $(seq "$pairs"); do
    [ "$kept" = kept ] || rm -rf "$cache"
    rm -f "$store"/run.db*
    for f in "$store"/first.db*; do cp "$f" "$store/run.db${f#"$store"/first.db}"; done
    a=$(XDG_CACHE_HOME=$cache until_line "$text" "$build/bibo" --store "$store/run.db" --scene "$scene" \
      --frames 1000000 --log /dev/stdout)
    b=$(until_line "first frame" "${bare[@]}" --frames 1000000 --say-first-frame "$@")
    echo "$a $b" >>"$work/pairs"
  done
  seconds_row "$label"
}
# steady_row LABEL SCENE [BARE-ARGS...]: a scene once started and the bare window, in turn.
steady_row() {
  local label=$1 scene=$2
  shift 2
  [[ $label == *"$only"* ]] || return 0
  : >"$work/pairs"
  for _ in $(seq "$pairs"); do
    a=$(steady "${bibo[@]}" --scene "$scene" --frames 1000000)
    b=$(steady "${bare[@]}" --frames 1000000 "$@")
    echo "$a $b" >>"$work/pairs"
  done
  python3 - "$label" "$work/pairs" <<'PY'
import statistics, sys
rows = [tuple(map(float, line.split())) for line in open(sys.argv[2]) if line.strip()]
a, b = statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows)
ratio = statistics.median(r[0] / max(r[1], 0.1) for r in rows)
print(f"| {sys.argv[1]} | {ratio:.2f} | {a:.1f}% of a core | {b:.1f}% of a core |")
PY
}
# row LABEL FIELD FRAMES SCENE: Bibo on SCENE and the bare window for FRAMES frames, in turn; FIELD 1 is
# CPU seconds, 2 wall seconds.
row() {
  local label=$1 field=$2 frames=$3 scene=$4
  [[ $label == *"$only"* ]] || return 0
  : >"$work/pairs"
  for _ in $(seq "$pairs"); do
    a=$(measure "${bibo[@]}" --scene "$scene" --frames "$frames" | cut -d' ' -f"$field")
    b=$(measure "${bare[@]}" --frames "$frames" | cut -d' ' -f"$field")
    echo "$a $b" >>"$work/pairs"
  done
  seconds_row "$label"
}
printf '| Bibo beside the bare window | Bibo / bare (median of %d pairs) | Bibo, this machine | bare window, this machine |\n' "$pairs"
printf '| --- | --- | --- | --- |\n'
for scene in Start MainMenu2 "En Alphabit" Game; do
  row "CPU in 10 s, $scene left alone" 1 300 "$scene"
done
for scene in Start "En Alphabit" Anima Game MainMenu1; do
  start_row "exec to the first frame on the screen, $scene, bare window covered by one texture" "$scene" \
    "the first frame is on the screen" kept --texture
done
start_row "exec to the first frame on the screen, Start, bare window only cleared" Start "the first frame is on the screen" kept
start_row "exec to the complete start screen (every picture in it), pictures kept by an earlier run, bare window covered by one texture" \
  Start "every picture is on the screen" kept --texture
start_row "exec to the complete start screen, a first run (nothing kept), bare window covered by one texture" \
  Start "every picture is on the screen" none --texture
steady_row "once started, Start (Bibo peeking)" Start
steady_row "once started, MainMenu2 (still)" MainMenu2
steady_row "once started, En Alphabit (a breathing outline)" "En Alphabit"
steady_row "once started, Game (Bibo dancing), bare window moving one 368x537 texture" Game --sprite 368x537
