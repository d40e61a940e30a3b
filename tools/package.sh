#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks what it installs, without installing it:
#   bash tools/package.sh [--nocheck]
# dpkg-buildpackage -us -uc -b (its test step runs the suite unless --nocheck), lintian with no error
# or warning allowed, the metadata validated (appstreamcli, desktop-file-validate), then the packaged
# binary started headless from the unpacked .deb, which finds its data from where it is.
# The .deb and its companions land in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--nocheck" ]; then
  export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
dpkg-buildpackage -us -uc -b -J"$(nproc)"  # DEB_BUILD_OPTIONS=parallel=N still decides
out=build-deb
rm -rf "$out" && mkdir -p "$out"
for f in ../bibo_"$version"_"$arch".{deb,buildinfo,changes} ../bibo-dbgsym_"$version"_"$arch".deb; do
  [ -e "$f" ] && mv "$f" "$out"/
done
deb="$out/bibo_${version}_${arch}.deb"
lintian --fail-on error,warning "$deb"

tree="$out/tree"
dpkg-deb -x "$deb" "$tree"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/com.bibo.Bibo.metainfo.xml
desktop-file-validate "$tree"/usr/share/applications/bibo.desktop
"$tree"/usr/games/bibo --version
"$tree"/usr/games/bibo --headless --scene Game --seconds 3 --screenshot 2:"$out"/packaged-stage.png \
  --trace "$out"/packaged-trace.jsonl
test -s "$out"/packaged-stage.png
grep -q '"event":"scene"' "$out"/packaged-trace.jsonl
echo "package: $deb"
