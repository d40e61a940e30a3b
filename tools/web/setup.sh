#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the browser build and its tests need (only those missing), on top of
# tools/setup.sh's: emscripten, the tools that build the libraries from Debian's sources, node with npm
# and Chromium. Uses sudo when not root.
set -euo pipefail
packages=(emscripten ninja-build dpkg-dev tcl fontconfig chromium)
# A node that came with its own npm (such as NodeSource's) conflicts with Debian's npm package.
command -v npm >/dev/null || packages+=(npm)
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
