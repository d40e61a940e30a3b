#!/bin/sh
# The coin sound (coins credited): a short B5 ping, then a longer E6 that rings out. Needs sox.
set -e
out="$(dirname "$0")/../../data/assets/audio/sfx/coin.wav"
tmp="$(mktemp -d)"
sox -n -r 48000 -b 16 -c 1 "$tmp/a.wav" synth 0.08 sine 988 fade t 0.003 0.08 0.04
sox -n -r 48000 -b 16 -c 1 "$tmp/b.wav" synth 0.42 sine 1319 fade t 0.003 0.42 0.38
sox "$tmp/a.wav" "$tmp/b.wav" "$out" gain -n -5
rm -r "$tmp"
