#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer harnesses of tests/fuzz with clang under AddressSanitizer + UBSan and runs each
# for SECONDS (default 60): first every saved regression input, then fuzzing from seeds taken from
# data/ and tests/. A crash stops the run; its input is left in build-fuzz/findings/ - save it under
# tests/fuzz/regressions/<harness>/ with the fix.
#   bash tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
harnesses=(scene_loader_fuzz input_script_fuzz wav_reader_fuzz)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIBO_SANITIZE=address,undefined \
  -DBIBO_FUZZ=ON -DBIBO_TESTS=OFF -DBIBO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${harnesses[@]}"

# Seeds: scenes (first byte 0) and templates (first byte 1) of the app, the scripts of tests/fuzz, sounds.
seeds=build-fuzz/seeds
rm -rf "$seeds" build-fuzz/findings
mkdir -p "$seeds"/{scene_loader_fuzz,input_script_fuzz,wav_reader_fuzz} build-fuzz/findings
for f in data/scenes/ExpScene.json data/scenes/CS_StartMenu.json data/scenes/balonRise.json; do
  { printf '\0'; cat "$f"; } >"$seeds/scene_loader_fuzz/scene-$(basename "$f" .json | tr ' ' _)"
done
for f in data/templates/balloon_red.json data/templates/bubble.json data/templates/explosion.json; do
  { printf '\1'; cat "$f"; } >"$seeds/scene_loader_fuzz/template-$(basename "$f" .json)"
done
cp tests/fuzz/scripts/*.jsonl "$seeds/input_script_fuzz/"
cp data/assets/audio/sfx/click.wav tests/data/audio/garbage.wav tests/data/audio/tone_stereo_22050.wav "$seeds/wav_reader_fuzz/"

export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for h in "${harnesses[@]}"; do
  echo "== libFuzzer: $h, ${seconds} s"
  log=build-fuzz/findings/"$h".log
  regressions=(tests/fuzz/regressions/"$h"/*)
  if [ -e "${regressions[0]}" ] && ! ./build-fuzz/fuzz/"$h" "${regressions[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "libFuzzer: $h fails on a saved regression input of tests/fuzz/regressions/$h"
    exit 1
  fi
  corpus=build-fuzz/corpus/"$h"
  mkdir -p "$corpus"
  if ! ./build-fuzz/fuzz/"$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$h"- "$corpus" "$seeds/$h" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "libFuzzer: $h found a fault; its input is in build-fuzz/findings/"
    exit 1
  fi
  grep -E "^Done|peak_rss" "$log"
done
