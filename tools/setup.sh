#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Bibo builds, runs and is tested with (only those missing); uses sudo when
# not root. With --tools it also installs what the scripts that remake the data need (the README's
# table says which script needs which).
#   bash tools/setup.sh [--tools]
set -euo pipefail
packages=(build-essential cmake pkg-config libsqlite3-dev nlohmann-json3-dev libsamplerate0-dev
          libsndfile1-dev libgtest-dev libbenchmark-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev libvorbis-dev
          libbox2d-dev libkissfft-dev libfontconfig-dev libebur128-dev fonts-dejavu-core fonts-sil-andika fonts-lemonada
          xdg-utils python3
          clang libclang-rt-14-dev                        # tools/fuzz.sh: clang and its libFuzzer runtime
          debhelper lintian appstream desktop-file-utils) # tools/package.sh: the Debian package and its checks
if [ "${1:-}" = "--tools" ]; then
  packages+=(python3-numpy python3-scipy                  # sound synthesis, test data, tools/loudness.py
             python3-fonttools libharfbuzz-bin fonts-hosny-amiri  # tools/art/card_text.py: the cards' lettering
             festival festvox-us-slt-hts espeak-ng sox vorbis-tools  # tools/cards/make_speech.py
             fluidsynth timgm6mb-soundfont                # tools/songs/make_songs.py
             pocketsphinx pocketsphinx-en-us              # tools/cards/recognise_speech.py
             gettext)                                     # msgmerge, msgfmt: data/po/ translations up to date
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
      echo "setup.sh: these packages are missing: ${missing[*]}" >&2
      echo "setup.sh: sudo is not installed; run this script as root (su -c 'bash tools/setup.sh${1:+ $1}')" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  $sudo apt-get update -q
  # Through env: sudo drops the caller's environment, and debconf would then ask on the terminal.
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
