#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory of the windowed app playing the balloon game with N extra pop balloons (1,000 and 10,000 by
# default) for 3 s, next to the bare window drawing one texture for as long, measured in the same run
# with /usr/bin/time (the largest resident set). Every sound-capable object has its own audio source,
# so this is what a voice costs. Needs a Release build, Xvfb when no display is set, and SDL's software
# renderer is used as on a machine without a GPU.
#   bash bench/window_memory.sh [build-dir] [N ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
counts=("${@:-1000}")
[ "$#" -gt 0 ] || counts=(1000 10000)
work=$(mktemp -d)
source bench/display.sh
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# A data folder of links to the real one with a copy of the balloon game holding `n` more balloons.
make_data() {
  local n=$1 dir="$work/data-$1"
  python3 - "$PWD/data" "$dir" "$n" <<'PY'
import json, os, sys
src, dst, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
for root, dirs, files in os.walk(src):
    rel = os.path.relpath(root, src)
    os.makedirs(os.path.join(dst, rel), exist_ok=True)
    for f in files:
        os.symlink(os.path.join(root, f), os.path.join(dst, rel, f))
path = os.path.join(dst, "scenes", "ExplodeBallon.json")
scene = json.load(open(path))
os.remove(path)
colours = ["red", "blue", "green", "yellow", "purple"]
side = int(n ** 0.5) + 1
for i in range(n):
    scene["objects"].append({"template": "pop_balloon_" + colours[i % 5], "name": "Balloon",
                             "position": [(i % side - side / 2) * 0.2, (i // side - side / 2) * 0.2, 0]})
json.dump(scene, open(path, "w"))
PY
  echo "$dir"
}
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
bare=$(peak "$build/bench/bare_window" --frames 90 --texture)
printf '| pop balloons | peak memory, MB | bare window with one texture, MB | difference, MB |\n| --- | --- | --- | --- |\n'
for n in "${counts[@]}"; do
  data=$(make_data "$n")
  ours=$(peak "$build/bibo" --data "$data" --store "$work/store.db" --scene ExplodeBallon --frames 90 --max-objects $((n + 20000)))
  bare=$(peak "$build/bench/bare_window" --frames 90 --texture)
  awk -v n="$n" -v a="$ours" -v b="$bare" 'BEGIN { printf "| %d | %.0f | %.0f | %+.0f |\n", n, a / 1024, b / 1024, (a - b) / 1024 }'
done
