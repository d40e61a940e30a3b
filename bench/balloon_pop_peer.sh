#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The balloon-pop frame here and in Godot 3 (bench/godot_peer), at 100, 1,000 and 10,000 balloons, in
# one run: prints ms per headless frame for each and the ratio. Needs a Release build with benchmarks
# and Debian's godot3-server (apt-get install godot3-server).
#   bash bench/balloon_pop_peer.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v godot3-server >/dev/null || { echo "needs godot3-server: sudo apt-get install godot3-server" >&2; exit 2; }
ours=$("$build/bench/bibo_bench" --benchmark_filter='BM_BalloonPopFrame/balloons:[0-9]*/draw:0/spread:1' --benchmark_format=csv 2>/dev/null)
printf '| balloons | Bibo, ms per frame | Godot 3, ms per frame | Godot / Bibo |\n| --- | --- | --- | --- |\n'
for n in 100 1000 10000; do
  # csv: name,iterations,real_time,cpu_time,time_unit,...: wall time, as the peer measures
  mine=$(echo "$ours" | awk -F, -v n="$n" '$1 ~ ("balloons:" n "/draw:0") {print $3}')
  peer=$(godot3-server --path bench/godot_peer --fixed-fps 30 --balloons="$n" 2>/dev/null | sed -n 's/.*frame_ms=//p')
  awk -v n="$n" -v a="$mine" -v b="$peer" 'BEGIN { printf "| %d | %.3f | %.3f | %.1fx |\n", n, a, b, b / a }'
done
