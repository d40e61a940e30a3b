#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions the mixer runs per 1,024-frame block of 16 voices, counted by callgrind (repeatable on a
# shared machine, unlike times), next to the plain mix loop of BM_PlainMix16Voices and the linear
# interpolation of BM_LinearInterpolationMix16Voices in the same run. Needs valgrind and a Release build.
#   bash bench/mixer_instructions.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind >/dev/null || { echo "needs valgrind: sudo apt-get install valgrind" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Instructions per call of the function matching `symbol` while the benchmark `filter` runs: the cost
# callgrind collected inside it over the calls into it that it recorded.
count() {
  local filter=$1 symbol=$2 file="$out/$RANDOM.cg"
  valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="*$symbol*" \
    "$build/bench/bibo_bench" --benchmark_filter="$filter" --benchmark_min_time=0.05 >/dev/null 2>&1
  python3 - "$file" "$symbol" <<'PY'
import re, sys
names, calls, total, target = {}, 0, 0, None
for line in open(sys.argv[1]):
    m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(3): names[m.group(2)] = m.group(3)
        if m.group(1) == "cfn": target = names.get(m.group(2), "")
        continue
    if line.startswith("calls=") and target and sys.argv[2] in target and "[" not in target:
        calls += int(line.split("=")[1].split()[0])
    if line.startswith("summary:") or line.startswith("totals:"):
        total = int(line.split()[1])
print(round(total / calls) if calls else 0)
PY
}
plain=$(count 'BM_PlainMix16Voices' '::PlainMix(')
linear=$(count 'BM_LinearInterpolationMix16Voices' '::LinearMix(')
printf '| 16 voices, one block | instructions | / plain mix | / linear interpolation |\n| --- | --- | --- | --- |\n'
row() { awk -v n="$1" -v a="$2" -v p="$plain" -v l="$linear" 'BEGIN { printf "| %s | %d | %.2f | %.2f |\n", n, a, a / p, a / l }'; }
row 'plain mix loop (gain and add)' "$plain"
row 'linear interpolation, half at pitch 1.3' "$linear"
for args in 'rate:48000/pitched:0/muted:0' 'rate:48000/pitched:1/muted:0' 'rate:44100/pitched:1/muted:0' 'rate:48000/pitched:1/muted:1'; do
  row "mixer, $args" "$(count "BM_MixerRender16Voices/$args\$" 'Mixer::Render(')"
done
