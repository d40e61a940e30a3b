# SPDX-License-Identifier: MIT
# Shared by the tools/web scripts: Debian's emscripten as the browser build uses it.
command -v emcc >/dev/null || die "emcc not found: bash tools/web/setup.sh installs emscripten"
# emscripten's JavaScript tools load acorn, which Debian installs in its own node folder; a node from
# elsewhere does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# CMake runs compiled checks through node; emcmake would add a flag that newer node rejects, and
# node 18 and later must not replace emscripten's own fetch.
node_bin="$(command -v node || command -v nodejs)" || die "node not found"
# USE_SDL=0: emcc otherwise puts its own SDL 1 headers ahead of ours. C++ exceptions are WebAssembly's.
web_cmake_args=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
                "-DCMAKE_CROSSCOMPILING_EMULATOR=$node_bin;--no-experimental-fetch"
                "-DCMAKE_C_FLAGS=-sUSE_SDL=0" "-DCMAKE_CXX_FLAGS=-sUSE_SDL=0 -fwasm-exceptions"
                "-DCMAKE_EXE_LINKER_FLAGS=-sUSE_SDL=0 -fwasm-exceptions")
