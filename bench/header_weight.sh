#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the headers behaviours include cost to compile: a small behaviour of src/ beside a file that
# includes only engine/log.h, each compiled with the build's own command for that behaviour, in turn,
# in the same run. Prints the CPU seconds and peak memory of each (medians) and their ratio; the goal
# is a ratio under 3. Needs a configured build folder (its compile_commands.json).
#   bash bench/header_weight.sh [build-dir] [rounds] [behaviour.cpp]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-7}
behaviour=${3:-src/minigames/destroy_me.cpp}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include "engine/log.h"\n\nvoid Reference() { eng::LogInfo("reference"); }\n' > "$work/log_only.cpp"
python3 - "$build/compile_commands.json" "$PWD/$behaviour" "$work" "$rounds" <<'PY'
import json, os, shlex, statistics, subprocess, sys
database, behaviour, work, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
entry = next((e for e in json.load(open(database)) if os.path.realpath(e["file"]) == os.path.realpath(behaviour)), None)
if entry is None:
    sys.exit(f"{behaviour} is not in {database}")
args = entry.get("arguments") or shlex.split(entry["command"])
# The compiler and its flags, without ccache, the output and the input.
args = [a for a in args if os.path.basename(a) != "ccache"]
flags, skip = [], False
for a in args[1:]:
    if skip:
        skip = False
        continue
    if a in ("-o", "-c"):
        skip = a == "-o"
        continue
    if os.path.realpath(os.path.join(entry["directory"], a)) == os.path.realpath(behaviour):
        continue
    flags.append(a)
compiler = args[0]

def compile_once(source):
    child = subprocess.Popen([compiler, *flags, "-c", source, "-o", os.path.join(work, "out.o")], cwd=entry["directory"])
    _, status, usage = os.wait4(child.pid, 0)  # this compiler's own CPU time and peak memory
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"compiling {source} failed")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss

reference = os.path.join(work, "log_only.cpp")
times = {behaviour: [], reference: []}
peaks = {behaviour: [], reference: []}
for _ in range(rounds):
    for source in (reference, behaviour):
        cpu, peak = compile_once(source)
        times[source].append(cpu)
        peaks[source].append(peak)
b, r = statistics.median(times[behaviour]), statistics.median(times[reference])
mb = lambda source: statistics.median(peaks[source]) / 1024
print(f"{os.path.relpath(behaviour)}: {b:.2f} s CPU, {mb(behaviour):.0f} MB peak")
print(f"a file with only engine/log.h: {r:.2f} s CPU, {mb(reference):.0f} MB peak")
print(f"ratio: {b / r:.2f} (goal: under 3)")
PY
