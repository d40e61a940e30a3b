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
harnesses=(scene_loader_fuzz input_script_fuzz wav_reader_fuzz store_file_fuzz outbound_address_fuzz picture_fuzz)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBIBO_SANITIZE=address,undefined \
  -DBIBO_FUZZ=ON -DBIBO_TESTS=OFF -DBIBO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${harnesses[@]}"

# Seeds: scenes (first byte 0) and templates (first byte 1) of the app, the scripts of tests/fuzz, sounds.
seeds=build-fuzz/seeds
rm -rf "$seeds" build-fuzz/findings
mkdir -p "${harnesses[@]/#/$seeds/}" build-fuzz/findings
for f in data/scenes/ExpScene.json data/scenes/CS_StartMenu.json data/scenes/balonRise.json; do
  { printf '\0'; cat "$f"; } >"$seeds/scene_loader_fuzz/scene-$(basename "$f" .json | tr ' ' _)"
done
for f in data/templates/balloon_red.json data/templates/bubble.json data/templates/explosion.json; do
  { printf '\1'; cat "$f"; } >"$seeds/scene_loader_fuzz/template-$(basename "$f" .json)"
done
cp tests/fuzz/scripts/*.jsonl "$seeds/input_script_fuzz/"
cp data/assets/audio/sfx/click.wav tests/data/audio/garbage.wav tests/data/audio/tone_stereo_22050.wav \
   tests/data/audio/tone_mono_44100.ogg "$seeds/wav_reader_fuzz/"
# Progress files (the store's own layout, one with a trigger), the app's own addresses, small pictures.
grep -ohE '"(https://|mailto:)[^"]*"' data/config.json data/ads.json | tr -d '"' | sort -u | split -l 1 - "$seeds/outbound_address_fuzz/address-"
cp data/assets/sprites/ui/play_button.svg "$seeds/picture_fuzz/"
python3 - "$seeds" <<'EOF'
import sqlite3, struct, sys, zlib
seeds = sys.argv[1]
table = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID"
for name, extra in (("plain", ""), ("trigger", "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END")):
    db = sqlite3.connect(f"{seeds}/store_file_fuzz/{name}.db")
    db.execute(table)
    db.executemany("INSERT INTO settings VALUES (?, ?, ?)", [("coins", "int", 500), ("tapTime", "float", 2.5), ("Hat1", "int", 1)])
    if extra:
        db.execute(extra)
    db.commit()
    db.close()
def png(path, w, h, color_type, depth, rows, interlace=0, palette=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, color_type, 0, 0, interlace))
    if palette:
        body += chunk(b"PLTE", palette)
    body += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows), 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + body)
p = f"{seeds}/picture_fuzz"
png(f"{p}/rgba-16.png", 16, 16, 6, 8, [bytes(range(64))] * 16)
png(f"{p}/palette-300.png", 300, 300, 3, 8, [bytes([y % 2] * 300) for y in range(300)], palette=b"\xff\x00\x00\x00\x00\xff")
png(f"{p}/gray16-40.png", 40, 40, 0, 16, [bytes(80)] * 40)
png(f"{p}/interlaced-300.png", 300, 300, 2, 8, [bytes(900)] * 300, interlace=1)
EOF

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
