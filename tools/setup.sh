#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Bibo builds and runs with (only those missing); uses sudo when not root.
set -euo pipefail
packages=(build-essential cmake pkg-config libsqlite3-dev nlohmann-json3-dev libsamplerate0-dev
          libsndfile1-dev libgtest-dev libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libbox2d-dev libkissfft-dev libfontconfig-dev libebur128-dev fonts-dejavu-core fonts-sil-andika fonts-lemonada xdg-utils python3
          clang libclang-rt-14-dev)  # clang and its libFuzzer runtime, for tools/fuzz.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
