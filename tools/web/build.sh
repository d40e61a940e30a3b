#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Bibo for the browser into build-web/: index.html, bibo.js and bibo.wasm, the data package
# bibo.data (everything the start screen and the scenes load, with the fonts), and the songs, which
# the page fetches when a scene first opens them. The libraries come from tools/web/build-libs.sh's
# cache; the CMake tree is build-web-cmake/.
#   bash tools/web/build.sh            then   python3 -m http.server -b 127.0.0.1 -d build-web 8080
set -euo pipefail
cd "$(dirname "$0")/../.."
here=tools/web
source "$here/common.sh"
bash "$here/setup.sh"
source "$here/toolchain.sh"

jobs="$(nproc)"
[ "$jobs" -le 4 ] || jobs=4
prefix="$(bash "$here/build-libs.sh" -j"$jobs" | tail -1)"

tree=build-web-cmake
out=build-web
# A tree configured with other libraries keeps their paths in its cache: it starts again.
[ "$(cat "$tree/.libraries" 2>/dev/null)" = "$prefix" ] || rm -rf "$tree"
mkdir -p "$tree" && echo "$prefix" >"$tree/.libraries"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# pkg-config and CMake look only in the libraries' folder: the host's own libraries are not for wasm.
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
  cmake -S . -B "$tree" -G Ninja "${web_cmake_args[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DBIBO_TESTS=OFF -DBIBO_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >"$cache/configure.log" 2>&1 \
  || { cat "$cache/configure.log" >&2; die "configuring the browser build failed"; }
log "building bibo.wasm"
cmake --build "$tree" -j"$jobs" --target bibo

# The page's data: data/ as the desktop reads it, less the songs, plus the fonts its texts use.
staging="$tree/page-data"
rm -rf "$staging" "$out"
mkdir -p "$staging" "$out"
cp -r data "$staging/data"
rm -f "$staging"/data/assets/audio/songs/*.ogg
mkdir -p "$staging/data/fonts"
for font in "Andika:bold" "Lemonada:semibold"; do
  file="$(fc-match -f '%{file}' "$font")"
  case "$(basename "$file")" in "${font%%:*}"*) ;; *) die "no ${font%%:*} font (fc-match gives $file); bash tools/setup.sh installs it" ;; esac
  cp "$file" "$staging/data/fonts/"
done
python3 /usr/share/emscripten/tools/file_packager.py "$out/bibo.data" --preload "$staging/data@/data" \
        --js-output="$out/bibo-data.js" >/dev/null 2>&1 || die "packaging the data failed"
songs=()
mkdir -p "$out/data/assets/audio/songs"
for f in data/assets/audio/songs/*.ogg; do
  cp "$f" "$out/data/assets/audio/songs/"
  songs+=("$f=data/assets/audio/songs/$(basename "$f")")
done
python3 "$here/song_parts.py" "$out/songs.json" "$out/songs.parts" "${songs[@]}"
cp "$tree/bibo.js" "$tree/bibo.wasm" "$here/page/index.html" "$out/"
cp data/icon.svg "$out/icon.svg"
log "page ready in $out/ ($(du -sh "$out" | cut -f1)): python3 -m http.server -b 127.0.0.1 -d $out 8080"
