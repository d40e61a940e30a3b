# SPDX-License-Identifier: MIT
# Shared by the tools/web scripts: where the browser build keeps what it fetches and builds.
# BIBO_WEB_CACHE moves it (an empty folder gives a cold build); it lives outside the clone so that
# every clone and CI run on the machine reuses it.
cache="${BIBO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bibo-web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
log() { echo "web: $*" >&2; }
die() { echo "web: error: $*" >&2; exit 1; }
