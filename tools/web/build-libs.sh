#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libraries Bibo links for the browser (tools/web/libs) from Debian's sources and prints
# the folder they are installed in: $BIBO_WEB_CACHE/libs/<key>, where the key is a hash of every
# input (the source versions, these scripts, the emscripten and clang versions). An existing folder
# with the same key is reused as it is.
#   bash tools/web/build-libs.sh [-jN]      (N defaults to the number of cores, at most 4)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
source "$here/toolchain.sh"

jobs="$(nproc)"
[ "$jobs" -le 4 ] || jobs=4
case "${1:-}" in -j*) jobs="${1#-j}" ;; "") ;; *) die "usage: build-libs.sh [-jN]" ;; esac

key="$( { cat "$here/sources.lock" "$here/build-libs.sh" "$here/toolchain.sh" "$here/libs/CMakeLists.txt"
          emcc --version | head -1; clang-14 --version | head -1; dpkg-query -W nlohmann-json3-dev; } | sha256sum | cut -c1-16)"
prefix="$cache/libs/$key"
if [ -f "$prefix/.complete" ]; then
  log "libraries up to date in $prefix"
  echo "$prefix"
  exit 0
fi

bash "$here/fetch-sources.sh"
sources="$cache/sources"

# SQLite's amalgamation is made from its source tree by its own makefile, with the host's compiler
# and tclsh.
sqlite_src="$(ls -d "$sources"/sqlite3_*/)"
amalgamation="$cache/sqlite-amalgamation/$(basename "$sqlite_src")"
if [ ! -f "$amalgamation/sqlite3.c" ]; then
  log "making the SQLite amalgamation"
  rm -rf "$amalgamation" && mkdir -p "$amalgamation"
  (cd "$amalgamation" && "$sqlite_src/configure" --disable-tcl >configure.log 2>&1 \
     && make -j"$jobs" sqlite3.c >make.log 2>&1) || die "making sqlite3.c failed (logs in $amalgamation)"
fi

build="$cache/libs-build/$key"
rm -rf "$build" "$prefix"
log "building the libraries with $jobs jobs into $prefix"
start=$SECONDS
cmake -S "$here/libs" -B "$build" -G Ninja "${web_cmake_args[@]}" -DCMAKE_BUILD_TYPE=Release \
      -DSOURCES="$sources" -DSQLITE_AMALGAMATION="$amalgamation" -DCMAKE_INSTALL_PREFIX="$prefix" >"$cache/libs-configure.log" 2>&1 \
  || { cat "$cache/libs-configure.log" >&2; die "configuring the libraries failed"; }
cmake --build "$build" -j"$jobs" >"$cache/libs-build.log" 2>&1 \
  || { tail -50 "$cache/libs-build.log" >&2; die "building the libraries failed (log: $cache/libs-build.log)"; }
cmake --install "$build" >/dev/null
# nlohmann/json is headers only: Debian's package as the desktop build uses it, with its CMake files.
mkdir -p "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$prefix/.complete"
rm -rf "$build"
log "libraries built in $((SECONDS - start)) s"
echo "$prefix"
